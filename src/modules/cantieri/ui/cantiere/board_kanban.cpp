#include "modules/cantieri/ui/cantiere/board_kanban.h"

#include "modules/cantieri/data/scritture.h"
#include "modules/cantieri/domain/lavorazioni.h"
#include "modules/cantieri/ui/cantiere/colonna_board.h"
#include "modules/cantieri/ui/lavorazione/modale_lavorazione.h"
#include "shared/lib/esito.h"
#include "shared/lib/formato.h"
#include "shared/nhost/query_client.h"
#include "shared/ui/button.h"
#include "shared/ui/chip.h"
#include "shared/ui/palette.h"
#include "shared/ui/simboli.h"
#include "shared/ui/stile.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <utility>

namespace orvek::cantieri {

namespace {

// The board's refusal notice and its columns.
const ui::RegoleStile stile{
    "cantieri/board",
    "QFrame#avvisoSpostamento { background: @k50; border: 1px solid @k500a40; border-radius: 12px; "
    "}\n"
    "QLabel#testoAvvisoSpostamento { font-size: 14px; color: @n900; }\n"
    "QLabel#etichettaColonnaBoard { font-size: 12px; font-weight: 600; color: @n800; }\n"
    "QLabel#conteggioColonnaBoard { font-size: 12px; font-weight: 500; color: @c500; }\n"
    "QPushButton#apriInserimentoRapido { border: 1px dashed @c300; color: @c600; }\n"
    "QPushButton#apriInserimentoRapido:hover { border-color: @k500; color: @n900; }\n"};

// The notice of a refused move: assistive technology finds an alert, with its sentence.
class AvvisoSpostamento : public QFrame {
public:
    using QFrame::QFrame;
};

class AccessibileAvviso : public QAccessibleWidget {
public:
    explicit AccessibileAvviso(QWidget* w) : QAccessibleWidget(w, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description) {
            if (const auto* testo = widget()->findChild<QLabel*>())
                return testo->text();
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* fabbricaAvviso(const QString&, QObject* oggetto)
{
    if (auto* avviso = dynamic_cast<AvvisoSpostamento*>(oggetto))
        return new AccessibileAvviso(avviso);
    return nullptr;
}

} // namespace

BoardKanban::BoardKanban(QString cantiereId, QWidget* genitore)
    : QWidget(genitore), m_cantiereId(std::move(cantiereId)), m_oggi(oggiIso())
{
    setObjectName(QStringLiteral("boardKanban"));
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(16);

    m_fasi = new ui::GruppoChip(QStringLiteral("Fase"), this);
    m_fasi->setObjectName(QStringLiteral("filtroFasi"));
    colonna->addWidget(m_fasi);

    static const bool fabbricaInstallata = [] {
        QAccessible::installFactory(fabbricaAvviso);
        return true;
    }();
    Q_UNUSED(fabbricaInstallata);
    m_riquadroAvviso = new AvvisoSpostamento(this);
    m_riquadroAvviso->setObjectName(QStringLiteral("avvisoSpostamento"));
    m_riquadroAvviso->setAccessibleName(QStringLiteral("Spostamento non consentito"));
    auto* riga = new QHBoxLayout(m_riquadroAvviso);
    riga->setContentsMargins(16, 12, 12, 12);
    riga->setSpacing(10);
    riga->addWidget(
        new ui::VistaSimbolo(ui::Simbolo::Triangolo, ui::CANTIERE_700, 16, m_riquadroAvviso), 0,
        Qt::AlignVCenter);
    m_testoAvviso = new QLabel(m_riquadroAvviso);
    m_testoAvviso->setObjectName(QStringLiteral("testoAvvisoSpostamento"));
    m_testoAvviso->setWordWrap(true);
    riga->addWidget(m_testoAvviso, 1);
    auto* chiudi = new ui::Button(QStringLiteral("Chiudi"), ui::VarianteButton::Fantasma,
                                  ui::DimensioneButton::Sm, m_riquadroAvviso);
    chiudi->setObjectName(QStringLiteral("chiudiAvvisoSpostamento"));
    riga->addWidget(chiudi, 0, Qt::AlignVCenter);
    m_riquadroAvviso->hide();
    colonna->addWidget(m_riquadroAvviso);

    auto* colonne = new QHBoxLayout;
    colonne->setSpacing(16);
    for (std::size_t i = 0; i < COLONNE.size(); ++i) {
        auto* c = new ColonnaBoard(COLONNE[i], this);
        m_colonne[i] = c;
        colonne->addWidget(c, 1);
        connect(c, &ColonnaBoard::rilasciato, this, &BoardKanban::sposta);
        connect(c, &ColonnaBoard::spostamentoRichiesto, this, &BoardKanban::sposta);
        connect(c, &ColonnaBoard::apriDettaglio, this, &BoardKanban::apriDettaglio);
        connect(c, &ColonnaBoard::inserimentoRichiesto, this,
                [this](StatoLavorazione stato) { apriInserimento(stato); });
        connect(c, &ColonnaBoard::inserimentoAnnullato, this, [this] {
            m_titoloInserimento.clear();
            apriInserimento(std::nullopt);
        });
        connect(c, &ColonnaBoard::titoloCambiato, this,
                [this](const QString& titolo) { m_titoloInserimento = titolo; });
        connect(c, &ColonnaBoard::inserimentoConfermato, this, &BoardKanban::confermaInserimento);
        connect(c, &ColonnaBoard::trascinamentoIniziato, this, [this] { m_trascinamento = true; });
        connect(c, &ColonnaBoard::trascinamentoFinito, this, [this] {
            m_trascinamento = false;
            if (m_inAttesa)
                impostaLavorazioni(*std::exchange(m_inAttesa, std::nullopt));
        });
    }
    colonna->addLayout(colonne);
    colonna->addStretch(1);

    connect(chiudi, &QPushButton::clicked, this, [this] { mostraAvviso(std::nullopt); });
    connect(m_fasi, &ui::GruppoChip::valoreCambiato, this, [this](const QString& valore) {
        m_filtro = daTesto<FaseLavorazione>(valore);
        aggiornaColonne();
    });
    aggiornaChip();
    aggiornaInserimento();
}

ColonnaBoard* BoardKanban::colonna(StatoLavorazione stato) const
{
    for (ColonnaBoard* c : m_colonne) {
        if (c->stato() == stato)
            return c;
    }
    return nullptr;
}

void BoardKanban::impostaLavorazioni(QList<LavorazioneBoard> lavorazioni)
{
    if (m_trascinamento) {
        m_inAttesa = std::move(lavorazioni);
        return;
    }
    m_lavorazioni = std::move(lavorazioni);
    aggiornaChip();
    aggiornaColonne();
}

void BoardKanban::aggiornaChip()
{
    std::map<FaseLavorazione, int> conteggi;
    for (const auto& l : std::as_const(m_lavorazioni))
        ++conteggi[l.fase];
    m_fasi->svuota();
    m_fasi->aggiungi(QString(), QStringLiteral("Tutte"));
    for (const FaseLavorazione fase : FASI) {
        if (const auto trovato = conteggi.find(fase); trovato != conteggi.end())
            m_fasi->aggiungi(aTesto(fase), etichettaFase(fase), trovato->second);
    }
    m_fasi->impostaValore(m_filtro ? aTesto(*m_filtro) : QString());
}

void BoardKanban::aggiornaColonne()
{
    for (ColonnaBoard* c : m_colonne) {
        std::vector<const LavorazioneBoard*> visibili;
        for (const auto& l : std::as_const(m_lavorazioni)) {
            if (l.stato == c->stato() && (!m_filtro || l.fase == *m_filtro))
                visibili.push_back(&l);
        }
        // Equal keys keep the detail's order.
        std::stable_sort(visibili.begin(), visibili.end(),
                         [](const LavorazioneBoard* a, const LavorazioneBoard* b) {
                             return a->ordine < b->ordine;
                         });
        c->mostra(visibili, m_oggi);
    }
}

void BoardKanban::mostraAvviso(std::optional<QString> avviso)
{
    m_avviso = std::move(avviso);
    m_testoAvviso->setText(m_avviso.value_or(QString()));
    m_riquadroAvviso->setVisible(m_avviso.has_value());
    if (m_avviso) {
        // Read out at once, as an alert.
        QAccessibleEvent evento(m_riquadroAvviso, QAccessible::Alert);
        QAccessible::updateAccessibility(&evento);
    }
}

double BoardKanban::ordineInCoda(StatoLavorazione stato, const QString& tranne) const
{
    std::vector<double> chiavi;
    for (const auto& l : std::as_const(m_lavorazioni)) {
        if (l.stato == stato && l.id != tranne)
            chiavi.push_back(l.ordine);
    }
    std::sort(chiavi.begin(), chiavi.end());
    return ordinePerPosizione(chiavi, static_cast<int>(chiavi.size()));
}

void BoardKanban::sposta(const QString& id, StatoLavorazione verso)
{
    const auto trovata = std::find_if(m_lavorazioni.cbegin(), m_lavorazioni.cend(),
                                      [&id](const LavorazioneBoard& l) { return l.id == id; });
    if (trovata == m_lavorazioni.cend())
        return;
    if (auto motivo = motivoSpostamentoNegato(trovata->stato, verso)) {
        mostraAvviso(std::move(motivo));
        return;
    }
    if (trovata->stato == verso)
        return;
    mostraAvviso(std::nullopt);
    inviaSpostamento(m_cantiereId, id, verso, ordineInCoda(verso, id));
}

QCoro::Task<void> BoardKanban::inviaSpostamento(QString cantiereId, QString id,
                                                StatoLavorazione verso, double ordine)
{
    // A failed move tells nothing: the card stays where it was.
    auto scrittura = esitoDi(spostaLavorazione(queryClient(), cantiereId, id, verso, ordine));
    co_await scrittura;
}

void BoardKanban::apriDettaglio(const QString& id)
{
    const auto trovata = std::find_if(m_lavorazioni.cbegin(), m_lavorazioni.cend(),
                                      [&id](const LavorazioneBoard& l) { return l.id == id; });
    if (trovata == m_lavorazioni.cend())
        return;
    if (!m_modale)
        m_modale = new ModaleLavorazione(m_cantiereId, this);
    m_modale->apri(*trovata);
}

void BoardKanban::apriInserimento(std::optional<StatoLavorazione> colonna)
{
    if (m_inserimentoInCorso)
        return;
    m_colonnaInserimento = colonna;
    aggiornaInserimento();
}

void BoardKanban::aggiornaInserimento()
{
    for (ColonnaBoard* c : m_colonne)
        c->impostaInserimento(m_colonnaInserimento == c->stato(), m_titoloInserimento,
                              m_inserimentoInCorso);
}

void BoardKanban::confermaInserimento(StatoLavorazione stato)
{
    const QString titolo = m_titoloInserimento.trimmed();
    if (titolo.isEmpty() || m_inserimentoInCorso)
        return;
    m_inserimentoInCorso = true;
    aggiornaInserimento();
    inserisci(QPointer<BoardKanban>(this),
              NuovaLavorazione{.cantiere_id = m_cantiereId,
                               .fase = m_filtro.value_or(FaseLavorazione::Rustico),
                               .stato = stato,
                               .titolo = titolo,
                               .ordine = ordineInCoda(stato)});
}

QCoro::Task<void> BoardKanban::inserisci(QPointer<BoardKanban> io, NuovaLavorazione nuova)
{
    auto scrittura = esitoDi(creaLavorazione(queryClient(), std::move(nuova), [io] {
        if (!io)
            return;
        io->m_inserimentoInCorso = false;
        io->m_titoloInserimento.clear();
        io->m_colonnaInserimento.reset();
        io->aggiornaInserimento();
    }));
    const auto esito = co_await scrittura;
    if (!io || esito)
        co_return;
    // Failed before or after the write: the box stays open with its title for another try.
    if (io->m_inserimentoInCorso) {
        io->m_inserimentoInCorso = false;
        io->aggiornaInserimento();
    }
}

} // namespace orvek::cantieri
