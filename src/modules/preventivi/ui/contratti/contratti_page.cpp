#include "modules/preventivi/ui/contratti/contratti_page.h"

#include "modules/preventivi/data/letture.h"
#include "modules/preventivi/ui/comune/avviso_pagina.h"
#include "modules/preventivi/ui/contratti/tabella_contratti.h"
#include "modules/preventivi/ui/pdf/esporta_pdf.h"
#include "shared/lib/errore.h"
#include "shared/lib/formato.h"
#include "shared/navigazione/percorsi.h"
#include "shared/navigazione/router.h"
#include "shared/ui/card.h"
#include "shared/ui/intestazione.h"
#include "shared/ui/palette.h"
#include "shared/ui/simboli.h"
#include "shared/ui/stati.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <qcoro/qcorotimer.h>

#include <exception>

namespace orvek::preventivi {

namespace {

// The dark band of the total over the table.
class FasciaTotale : public QWidget {
public:
    explicit FasciaTotale(QWidget* genitore) : QWidget(genitore)
    {
        setObjectName(QStringLiteral("fasciaTotale"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter pittore(this);
        pittore.setRenderHint(QPainter::Antialiasing);
        QPainterPath sagoma;
        sagoma.addRoundedRect(QRectF(rect()), 12, 12);
        pittore.fillPath(sagoma, ui::NOTTE_900);
    }
};

QLabel* etichetta(const QString& nome, int pixel, QFont::Weight peso, const QColor& colore,
                  QWidget* genitore)
{
    auto* e = new QLabel(genitore);
    e->setObjectName(nome);
    QFont font = e->font();
    font.setPixelSize(pixel);
    font.setWeight(peso);
    e->setFont(font);
    QPalette p = e->palette();
    p.setColor(QPalette::WindowText, colore);
    e->setPalette(p);
    return e;
}

} // namespace

QString conteggioContratti(qsizetype quanti)
{
    return QStringLiteral("su %1 %2 (IVA esclusa)")
        .arg(quanti)
        .arg(quanti == 1 ? QStringLiteral("contratto") : QStringLiteral("contratti"));
}

ContrattiPage::ContrattiPage(QWidget* genitore)
    : QWidget(genitore),
      m_query(queryClient().usa(this, chiaveContratti(), [] { return elencoContratti(); })),
      m_colonna(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("contrattiPage"));
    setAccessibleName(QStringLiteral("Contratti"));
    m_colonna->setContentsMargins(0, 0, 0, 0);
    m_colonna->setSpacing(24);
    m_colonna->addWidget(new ui::Intestazione(
        ui::iconaSimbolo(ui::Simbolo::Contratti, ui::CANTIERE_500, 22), QStringLiteral("Contratti"),
        QStringLiteral("Preventivi accettati, con prezzo confermato e PDF di appalto pronto."),
        this));
    m_avviso = new AvvisoPagina(this);
    m_colonna->addWidget(m_avviso);
    m_colonna->addStretch(1);

    connect(m_query, &Sottoscrizione::cambiato, this, &ContrattiPage::disegna);
    disegna();
}

void ContrattiPage::disegna()
{
    const QList<ContrattoElenco>* contratti = m_query->dati();
    Stato stato = Stato::Nessuno;
    if (m_query->inCaricamento())
        stato = Stato::Caricamento;
    else if (m_query->errore())
        stato = Stato::Errore;
    else if (contratti)
        stato = contratti->isEmpty() ? Stato::Vuoto : Stato::Elenco;

    // A new answer for the list on screen only changes its rows.
    if (stato == m_stato && stato != Stato::Errore) {
        if (stato == Stato::Elenco) {
            m_modello->impostaContratti(*contratti);
            mostraTotale(*contratti);
        }
        return;
    }
    m_stato = stato;
    delete m_corpo;
    m_corpo = nullptr;
    m_modello = nullptr;
    m_tabella = nullptr;
    m_totale = nullptr;
    m_conteggio = nullptr;
    switch (stato) {
    case Stato::Nessuno:
        return;
    case Stato::Caricamento:
        m_corpo = ui::seguiLettura(new ui::Scheletro(3, this), m_query);
        break;
    case Stato::Errore:
        m_corpo = new ui::ErroreRichiesta(m_query->errore(), this);
        break;
    case Stato::Vuoto:
        m_corpo = new ui::NessunDato(
            QStringLiteral("Nessun contratto"),
            QStringLiteral(
                "I contratti nascono dai preventivi approvati, dalla scheda del preventivo."),
            nullptr, this);
        break;
    case Stato::Elenco:
        m_corpo = elenco();
        m_modello->impostaContratti(*contratti);
        mostraTotale(*contratti);
        break;
    }
    // Under the header and the notice.
    m_colonna->insertWidget(2, m_corpo);
}

QWidget* ContrattiPage::elenco()
{
    auto* corpo = new QWidget(this);
    corpo->setObjectName(QStringLiteral("elencoContratti"));
    auto* colonna = new QVBoxLayout(corpo);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(24);

    auto* fascia = new FasciaTotale(corpo);
    auto* testi = new QVBoxLayout(fascia);
    testi->setContentsMargins(24, 20, 24, 20);
    testi->setSpacing(4);
    auto* titolo = etichetta(QStringLiteral("etichettaTotaleContratti"), 12, QFont::DemiBold,
                             ui::NOTTE_300, fascia);
    // Shown in capitals; the text stays as written for assistive technology.
    QFont maiuscolo = titolo->font();
    maiuscolo.setCapitalization(QFont::AllUppercase);
    maiuscolo.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    titolo->setFont(maiuscolo);
    titolo->setText(QStringLiteral("Totale contrattualizzato"));
    m_totale = etichetta(QStringLiteral("valoreTotaleContratti"), 30, QFont::Bold, ui::CANTIERE_500,
                         fascia);
    m_conteggio =
        etichetta(QStringLiteral("conteggioContratti"), 14, QFont::Normal, ui::NOTTE_300, fascia);
    testi->addWidget(titolo);
    testi->addWidget(m_totale);
    testi->addWidget(m_conteggio);
    // In line with the card's panel, which sits inside room for its shadow.
    auto* filo = new QHBoxLayout;
    filo->setContentsMargins(2, 0, 2, 0);
    filo->addWidget(fascia);
    colonna->addLayout(filo);

    auto* carta = new ui::Card(corpo);
    carta->setObjectName(QStringLiteral("cartaContratti"));
    carta->contenuto()->setContentsMargins(0, 4, 0, 4);
    m_modello = new ModelloContratti(corpo);
    m_tabella = new TabellaContratti(m_modello, carta);
    for (const QString& contrattoId : std::as_const(m_pdfInCorso))
        m_tabella->impostaPdfInCorso(contrattoId, true);
    carta->contenuto()->addWidget(m_tabella);
    connect(m_tabella, &TabellaContratti::apri, this, [](const QString& preventivoId) {
        navigazione::router().vai(navigazione::DETTAGLIO::preventivo(preventivoId));
    });
    connect(m_tabella, &TabellaContratti::pdfRichiesto, this, &ContrattiPage::chiediPdf);
    colonna->addWidget(carta);
    return corpo;
}

void ContrattiPage::mostraTotale(const QList<ContrattoElenco>& contratti)
{
    double somma = 0;
    for (const auto& c : contratti)
        somma += c.importo;
    m_totale->setText(euro(somma));
    m_conteggio->setText(conteggioContratti(contratti.size()));
    const QString descrizione = m_totale->text() + QStringLiteral(" ") + m_conteggio->text();
    m_totale->parentWidget()->setAccessibleName(QStringLiteral("Totale contrattualizzato"));
    m_totale->parentWidget()->setAccessibleDescription(descrizione);
}

void ContrattiPage::chiediPdf(int riga)
{
    const ModelloContratti::Riga& contratto = m_modello->riga(riga);
    if (!m_pdfInCorso.contains(contratto.contrattoId))
        esportaPdf(this, contratto.contrattoId, contratto.pdf);
}

QCoro::Task<void> ContrattiPage::esportaPdf(QPointer<ContrattiPage> io, QString contrattoId,
                                            ContrattoPdfDati contratto)
{
    io->m_pdfInCorso.insert(contrattoId);
    io->m_tabella->impostaPdfInCorso(contrattoId, true);
    // The save dialog is modal and opens at once: one turn of the event loop first, so that the
    // row's button is drawn busy behind it.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (!io)
        co_return;
    std::exception_ptr errore;
    try {
        auto lettura = impresaPerDocumenti();
        const std::optional<ImpresaPdf> impresa = co_await lettura;
        if (!io)
            co_return;
        esportaContrattoPdf(io, contratto, impresa);
    } catch (...) {
        errore = std::current_exception();
    }
    // The page may have gone while the dialog was open, and the list may have been drawn anew.
    if (!io)
        co_return;
    io->m_pdfInCorso.remove(contrattoId);
    if (io->m_tabella)
        io->m_tabella->impostaPdfInCorso(contrattoId, false);
    if (errore)
        io->m_avviso->mostraErrore(errore);
}

} // namespace orvek::preventivi
