/*
 * Shows the contracts with their total, filtered by the search field, and exports them as CSV or
 * one by one as PDF. Answers of the query arrive in disegna, which deals with waiting, errors and
 * an empty list, builds the list the first time and hands over to mostraContratti; typing goes to
 * mostraContratti directly. That method filters the answer and gives the same rows to the table
 * and the total. The CSV export filters the answer again with the stored search, while each PDF
 * runs as its own coroutine, tracked by contract id in m_pdfInCorso.
 */
#include "modules/preventivi/ui/contratti/contratti_page.h"

#include "modules/preventivi/data/letture.h"
#include "modules/preventivi/ui/comune/avviso_pagina.h"
#include "modules/preventivi/ui/comune/ricerca_elenchi.h"
#include "modules/preventivi/ui/contratti/tabella_contratti.h"
#include "modules/preventivi/ui/pdf/esporta_pdf.h"
#include "shared/lib/csv.h"
#include "shared/lib/errore.h"
#include "shared/lib/formato.h"
#include "shared/lib/ricerca.h"
#include "shared/navigazione/percorsi.h"
#include "shared/navigazione/router.h"
#include "shared/ui/button.h"
#include "shared/ui/card.h"
#include "shared/ui/intestazione.h"
#include "shared/ui/palette.h"
#include "shared/ui/simboli.h"
#include "shared/ui/stati.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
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
        // The rounded shape alone is filled, so what lies behind the band shows at its corners.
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

// 0 takes the plural, "su 0 contratti (IVA esclusa)", which is what mostraTotale sets when the
// search matches nothing.
QString conteggioContratti(qsizetype quanti)
{
    return QStringLiteral("su %1 %2 (IVA esclusa)")
        .arg(quanti)
        .arg(quanti == 1 ? QStringLiteral("contratto") : QStringLiteral("contratti"));
}

QList<ContrattoElenco> filtraContratti(const QList<ContrattoElenco>& contratti,
                                       const QString& testo)
{
    const Ricerca ricerca(testo);
    // QList shares its data, so giving back the whole list copies no contract.
    if (ricerca.vuota())
        return contratti;
    QList<ContrattoElenco> trovati;
    for (const auto& c : contratti) {
        // The line breaks keep a word from matching across two texts: with number "C-12" and
        // customer "Edil", a search for "12edil" finds nothing.
        if (ricerca.trova(piega(c.numero + QLatin1Char('\n') + c.cliente.ragione_sociale +
                                QLatin1Char('\n') + c.preventivo.oggetto)))
            trovati.append(c);
    }
    return trovati;
}

QList<QStringList> righeCsvContratti(const QList<ContrattoElenco>& contratti)
{
    QList<QStringList> righe;
    righe.reserve(contratti.size() + 1);
    // The headings are there even with no contracts: the export subtracts this row when it counts
    // what it wrote.
    righe.append({QStringLiteral("Numero"), QStringLiteral("Committente"),
                  QStringLiteral("Oggetto"), QStringLiteral("Cantiere"), QStringLiteral("Firma"),
                  QStringLiteral("Importo"), QStringLiteral("Oneri sicurezza")});
    for (const auto& c : contratti) {
        // The cells follow the order of the headings above. A contract without a site or a
        // signature date still gets its cell, built from an empty text, so the columns stay
        // aligned.
        righe.append({c.numero, c.cliente.ragione_sociale, c.preventivo.oggetto,
                      c.cantiere ? c.cantiere->codice : QString(),
                      dataCsv(c.data_firma.value_or(QString())), importoCsv(c.importo),
                      importoCsv(c.oneri_sicurezza)});
    }
    return righe;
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
    auto* intestazione = new ui::Intestazione(
        ui::iconaSimbolo(ui::Simbolo::Contratti, ui::CANTIERE_500, 22), QStringLiteral("Contratti"),
        QStringLiteral("Preventivi accettati, con prezzo confermato e PDF di appalto pronto."),
        this);
    m_esporta = pulsanteEsportaCsv(intestazione);
    // Off until mostraContratti has at least one row to export.
    m_esporta->setEnabled(false);
    intestazione->aggiungiAzione(m_esporta);
    // m_avviso is made further down; the lambda reads it at the press, when it is set.
    connect(m_esporta, &QPushButton::clicked, this, [this] {
        // The namespace is spelled out because the page's own esportaCsv() accessor would hide the
        // free function.
        preventivi::esportaCsv(this, m_esporta, m_avviso, QStringLiteral("contratto"),
                               QStringLiteral("contratti"), [this] {
                                   // Runs within the export, after its pause, so it takes the
                                   // answer and the search of that moment. Without an answer the
                                   // result is the headings alone.
                                   const QList<ContrattoElenco>* contratti = m_query->dati();
                                   return righeCsvContratti(filtraContratti(
                                       contratti ? *contratti : QList<ContrattoElenco>(),
                                       ricercaDi(Elenco::Contratti).testo));
                               });
    });
    m_colonna->addWidget(intestazione);
    m_avviso = new AvvisoPagina(this);
    m_colonna->addWidget(m_avviso);

    m_ricerca = new CampoRicerca(QStringLiteral("Cerca tra i contratti"), this);
    m_ricerca->setMaximumWidth(420);
    // The search as it was left: the page is made anew at each visit.
    m_ricerca->impostaTesto(ricercaDi(Elenco::Contratti).testo);
    // Connected after the stored text is put back, so restoring it does not write it again. From
    // here on a change is stored first, then applied to the list.
    connect(m_ricerca, &CampoRicerca::testoCambiato, this, [this](const QString& testo) {
        ricercaDi(Elenco::Contratti).testo = testo;
        mostraContratti();
    });
    m_colonna->addWidget(m_ricerca);
    // Under the search, in the list's place.
    m_lettura.emplace(this, m_colonna, m_colonna->count());
    m_lettura->impostaRicerca(m_ricerca);
    m_colonna->addStretch(1);

    connect(m_query, &Sottoscrizione::cambiato, this, &ContrattiPage::disegna);
    // The first drawing does not wait for a change of the query. It uses m_esporta, m_ricerca and
    // m_lettura, so it has to come after all of them.
    disegna();
}

void ContrattiPage::disegna()
{
    // Turned off first, so that each early return below leaves the export disabled;
    // mostraContratti turns it on again when there are rows.
    m_esporta->setEnabled(false);
    if (m_lettura->attesaOErrore(m_query, 3))
        return;
    const QList<ContrattoElenco>* contratti = m_query->dati();
    if (!contratti)
        return;
    // No contracts at all is told apart from a search without matches, which mostraContratti
    // handles: here there is no search worth clearing.
    if (contratti->isEmpty()) {
        m_lettura->mostraVuoto(
            QStringLiteral("Nessun contratto"),
            QStringLiteral(
                "I contratti nascono dai preventivi approvati, dalla scheda del preventivo."));
        return;
    }
    // Made at the first contracts, then kept: a new answer only changes its rows.
    if (!m_elenco) {
        // elenco() also sets m_modello, m_tabella, m_totale and m_conteggio, which mostraContratti
        // needs.
        m_elenco = elenco();
        m_colonna->insertWidget(m_colonna->indexOf(m_ricerca) + 1, m_elenco);
        m_lettura->impostaContenuto(m_elenco);
    }
    mostraContratti();
}

// Builds the band and the table under one widget, so that m_lettura can treat them as a single
// content. The rows and the figures are left blank here: mostraContratti fills them right after.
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

void ContrattiPage::mostraContratti()
{
    const QList<ContrattoElenco>* contratti = m_query->dati();
    // A search typed while the list is hidden waits for the list.
    if (!contratti || contratti->isEmpty() || !m_modello || m_query->errore())
        return;
    const QList<ContrattoElenco> trovati = filtraContratti(*contratti, m_ricerca->testo());
    // The table and the band take the same filtered list, so the total covers the rows shown: if 3
    // contracts of 10 match, it adds up those 3 and says "su 3 contratti (IVA esclusa)".
    m_modello->impostaContratti(trovati);
    mostraTotale(trovati);
    m_esporta->setEnabled(!trovati.isEmpty());
    if (!trovati.isEmpty()) {
        m_lettura->mostraContenuto();
        return;
    }
    // The search is the page's one filter, so no `azzera` is passed: emptying the field comes back
    // to this method through testoCambiato and brings the rows back.
    m_lettura->mostraNessunRisultato([this] {
        return avvisoNessunRisultato(
            QStringLiteral("Nessun contratto corrisponde al testo cercato. Cambia la ricerca o "
                           "azzerala per vederli tutti."),
            m_ricerca, this);
    });
}

void ContrattiPage::mostraTotale(const QList<ContrattoElenco>& contratti)
{
    // Adds up importo alone, leaving oneri_sicurezza out: amounts of 1000.50 and 2000 make 3000.50
    // whatever their safety costs. An empty list gives 0.
    double somma = 0;
    for (const auto& c : contratti)
        somma += c.importo;
    m_totale->setText(euro(somma));
    m_conteggio->setText(conteggioContratti(contratti.size()));
    const QString descrizione = m_totale->text() + QStringLiteral(" ") + m_conteggio->text();
    // The parent of m_totale is the dark band. It carries amount and count as one description, so
    // that assistive technology can read them together.
    m_totale->parentWidget()->setAccessibleName(QStringLiteral("Totale contrattualizzato"));
    m_totale->parentWidget()->setAccessibleDescription(descrizione);
}

void ContrattiPage::chiediPdf(int riga)
{
    // `riga` is a position in the filtered rows, which the next search may change, so it is turned
    // into a contract at once and the export goes on by id. The same contract is not started
    // twice, while different ones may run together. esportaPdf takes copies, which do not depend
    // on the rows staying as they are.
    const ModelloContratti::Riga& contratto = m_modello->riga(riga);
    if (!m_pdfInCorso.contains(contratto.contrattoId))
        esportaPdf(this, contratto.contrattoId, contratto.pdf);
}

// Static, with the page as a QPointer instead of `this`: after a suspension the page has to be
// checked before it is used.
QCoro::Task<void> ContrattiPage::esportaPdf(QPointer<ContrattiPage> io, QString contrattoId,
                                            ContrattoPdfDati contratto)
{
    // No check is needed yet: the coroutine runs at once inside chiediPdf, up to its first wait,
    // while the page is there.
    io->m_pdfInCorso.insert(contrattoId);
    io->m_tabella->impostaPdfInCorso(contrattoId, true);
    // The save dialog is modal and opens at once: one turn of the event loop first, so that the
    // row's button is drawn busy behind it.
    auto pausa = QCoro::sleepFor(std::chrono::milliseconds(0));
    co_await pausa;
    if (!io)
        co_return;
    std::exception_ptr errore;
    try {
        auto lettura = impresaPerDocumenti();
        const std::optional<ImpresaPdf> impresa = co_await lettura;
        // The page can also go during this read. There is nothing to undo then, since m_pdfInCorso
        // belonged to it.
        if (!io)
            co_return;
        esportaContrattoPdf(io, contratto, impresa);
    } catch (...) {
        // A failure of the read or of the export is held here, so that the busy mark below is
        // taken away in both cases before the error is shown.
        errore = std::current_exception();
    }
    // The page may have gone while the dialog was open, and the list may have been drawn anew.
    if (!io)
        co_return;
    io->m_pdfInCorso.remove(contrattoId);
    if (io->m_tabella)
        io->m_tabella->impostaPdfInCorso(contrattoId, false);
    // Without an error nothing is announced: the row's button just becomes available again.
    if (errore)
        io->m_avviso->mostraErrore(errore);
}

} // namespace orvek::preventivi
