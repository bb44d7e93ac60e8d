/*
 * Draws a site's journal: a form for a new day, a list of entry cards, and a button that reads
 * further back. One query holds the pages read so far, and disegna turns its state into a
 * skeleton, an error, an empty notice or the list. Cards are kept by entry id and handed the newly
 * read values, so widgets that did not change survive along with their focus. Reading further back
 * runs a second, longer query beside the first and swaps it in once it has succeeded. Saving goes
 * through a coroutine that checks the fields, writes the entry and clears the form only on
 * success.
 */
#include "modules/cantieri/ui/giornale/giornale_lavori.h"

#include "modules/cantieri/data/letture.h"
#include "modules/cantieri/data/scritture.h"
#include "modules/cantieri/ui/giornale/foto_giornale.h"
#include "shared/lib/esito.h"
#include "shared/lib/formato.h"
#include "shared/ui/button.h"
#include "shared/ui/campo.h"
#include "shared/ui/card.h"
#include "shared/ui/input_data.h"
#include "shared/ui/palette.h"
#include "shared/ui/simboli.h"
#include "shared/ui/stati.h"
#include "shared/ui/stile.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace orvek::cantieri {

namespace {

// The journal's entries and their photos.
const ui::RegoleStile stile{
    "cantieri/giornale",
    "QLabel#introGiornale { font-size: 14px; color: @c600; }\n"
    "QLabel#dataVoceGiornale { font-size: 15px; font-weight: 600; color: @n900; }\n"
    "QLabel#figuraVoceGiornale { font-size: 12px; color: @c600; }\n"
    "QLabel#descrizioneVoceGiornale { font-size: 14px; color: @n800; }\n"
    "QLabel#paragrafoVoceGiornale { font-size: 14px; color: @n800; }\n"
    "QLabel#erroreFotoGiornale { font-size: 12px; color: @s100; }\n"};

// Lines of a multi-line field: the kit's field is 96 px for three.
int altezzaRighe(int righe)
{
    // Only two heights come out of this: three lines or more give the initial one, fewer give the
    // minimum.
    return righe >= 3 ? ui::Textarea::ALTEZZA_INIZIALE : ui::Textarea::ALTEZZA_MINIMA;
}

// Blank text becomes null rather than an empty string, because a card draws a paragraph for each
// delay or mishap that has a value: an empty string would leave a bare "Ritardi:" on it. "
// pioggia " gives "pioggia".
std::optional<QString> testoONulla(const QString& testo)
{
    const QString pulito = testo.trimmed();
    if (pulito.isEmpty())
        return std::nullopt;
    return pulito;
}

// `nome` is the object name that the style rules above select on, so it must match one of them for
// the label to get its font and colour.
QLabel* nuovaEtichetta(const QString& testo, const char* nome, QWidget* genitore)
{
    auto* l = new QLabel(testo, genitore);
    l->setObjectName(QLatin1StringView(nome));
    l->setWordWrap(true);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

// Accepts a decimal comma or point: "7,5" becomes "7.5" and gives 7.5. Only the first comma is
// replaced, so "1.234,5" turns into "1.234.5", which does not parse and gives null, as blank text
// does.
std::optional<double> oreLavorateDaTesto(const QString& testo)
{
    if (testo.trimmed().isEmpty())
        return std::nullopt;
    QString numero = testo;
    const qsizetype virgola = numero.indexOf(QLatin1Char(','));
    if (virgola >= 0)
        numero[virgola] = QLatin1Char('.');
    bool ok = false;
    const double valore = numero.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(valore))
        return std::nullopt;
    return valore;
}

// Null stands both for blank text and for text that is no whole number; salvaVoce tells the two
// apart by looking at the field itself.
std::optional<int> personePresentiDaTesto(const QString& testo)
{
    if (testo.trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    // Read as a double so that "4.0" still counts as 4, while "4.5" differs from its floor and is
    // refused. There is no comma replacement here, so "4,5" does not parse at all.
    const double valore = testo.trimmed().toDouble(&ok);
    // The column holds whole people: a fraction would only be refused by the backend.
    if (!ok || !std::isfinite(valore) || valore != std::floor(valore) || std::abs(valore) > 1e6)
        return std::nullopt;
    // The limit of one million above keeps the value well inside an int, so the cast cannot
    // overflow.
    return static_cast<int>(valore);
}

// --- ParagrafoBordato ---

ParagrafoBordato::ParagrafoBordato(const QString& apertura, const QString& testo,
                                   const QColor& colore, const QColor& coloreApertura,
                                   QWidget* genitore)
    : QFrame(genitore), m_colore(colore)
{
    auto* riga = new QHBoxLayout(this);
    // The left margin keeps the text clear of the 2 px bar that paintEvent draws along that edge.
    riga->setContentsMargins(12, 2, 0, 2);
    m_etichetta = nuovaEtichetta({}, "paragrafoVoceGiornale", this);
    m_etichetta->setTextFormat(Qt::RichText);
    // Both texts are escaped, so a "<" typed by the user shows as itself. Line breaks become <br>
    // only after the escaping, which would otherwise turn the tags into visible text. The single
    // arg() call fills all the places in one pass, so a "%1" inside the typed text is left alone.
    m_etichetta->setText(
        QStringLiteral("<span style=\"font-weight:500; color:%1\">%2</span> %3")
            .arg(coloreApertura.name(), apertura.toHtmlEscaped(),
                 testo.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))));
    // Set from the plain texts, so that a screen reader does not get the markup.
    m_etichetta->setAccessibleName(apertura + QLatin1Char(' ') + testo);
    riga->addWidget(m_etichetta);
}

void ParagrafoBordato::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(QRect(0, 0, 2, height()), m_colore);
}

// --- CardVoceGiornale ---

CardVoceGiornale::CardVoceGiornale(const QString& cantiereId, const VoceGiornaleElenco& voce,
                                   QWidget* genitore)
    : QFrame(genitore), m_cantiereId(cantiereId), m_id(voce.id), m_colonna(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("voceGiornale"));
    m_colonna->setContentsMargins(20, 16, 20, 12);
    m_colonna->setSpacing(4);
    // Comes after the layout is set up, since it inserts into it. With no texts built yet, this
    // first call builds everything.
    aggiorna(voce);
}

// Brings the card up to date with an entry read again. The block of texts is rebuilt as a whole
// when one of them differs; the photos are handled apart, so a new weather value does not touch
// the thumbnails and a new photo does not touch the texts.
void CardVoceGiornale::aggiorna(const VoceGiornaleElenco& voce)
{
    // Compares what the block of texts shows. Attachments are left out because aggiornaFoto makes
    // its own comparison. A field newly drawn on the card must be added here, or its changes would
    // not appear.
    const auto stessiTesti = [](const VoceGiornaleElenco& a, const VoceGiornaleElenco& b) {
        return a.data == b.data && a.meteo == b.meteo && a.ore_lavorate == b.ore_lavorate &&
               a.personale_presente == b.personale_presente && a.descrizione == b.descrizione &&
               a.ritardi == b.ritardi && a.imprevisti == b.imprevisti;
    };
    if (m_testi && m_voce && stessiTesti(*m_voce, voce)) {
        aggiornaFoto(voce.allegati);
        return;
    }
    m_voce = voce;
    setAccessibleName(QStringLiteral("Giornata del ") + dataEstesa(voce.data));
    // Deletes the labels inside it too, so the pointers in m_figure are void from here and the
    // list is emptied before anything reads it.
    delete m_testi;
    m_figure.clear();
    m_testi = new QWidget(this);
    auto* colonna = new QVBoxLayout(m_testi);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(8);

    auto* testa = new QHBoxLayout;
    testa->setSpacing(6);
    testa->addWidget(nuovaEtichetta(dataEstesa(voce.data), "dataVoceGiornale", m_testi));
    testa->addSpacing(8);
    // Adds one figure to the heading row, with its symbol if it has one, and records the label for
    // figure().
    auto figura = [&](std::optional<ui::Simbolo> simbolo, const QString& testo) {
        if (simbolo)
            testa->addWidget(new ui::VistaSimbolo(*simbolo, ui::CEMENTO_600, 14, m_testi));
        auto* l = nuovaEtichetta(testo, "figuraVoceGiornale", m_testi);
        // A figure is a word or a number: it stays on one line instead of wrapping as the other
        // labels do.
        l->setWordWrap(false);
        m_figure.append(l);
        testa->addWidget(l);
        testa->addSpacing(8);
    };
    if (voce.meteo)
        figura(ui::Simbolo::Nuvola, *voce.meteo);
    if (voce.personale_presente)
        figura(ui::Simbolo::Personale, QString::number(*voce.personale_presente));
    if (voce.ore_lavorate)
        figura(std::nullopt, numero(*voce.ore_lavorate) + QStringLiteral(" h"));
    testa->addStretch(1);
    colonna->addLayout(testa);

    colonna->addWidget(nuovaEtichetta(voce.descrizione, "descrizioneVoceGiornale", m_testi));
    if (voce.ritardi)
        colonna->addWidget(new ParagrafoBordato(QStringLiteral("Ritardi:"), *voce.ritardi,
                                                ui::CANTIERE_500, ui::CANTIERE_700, m_testi));
    if (voce.imprevisti)
        colonna->addWidget(new ParagrafoBordato(QStringLiteral("Imprevisti:"), *voce.imprevisti,
                                                ui::SCADUTO, ui::SCADUTO, m_testi));
    // Inserted at the top rather than appended: on a rebuild the photos are already in the column,
    // and the texts must stay above them.
    m_colonna->insertWidget(0, m_testi);

    aggiornaFoto(voce.allegati);
}

// Creates the photo panel on the first call and afterwards only passes it lists that differ. The
// panel rebuilds all its thumbnails on each new list, which would take the focus off one of them
// for nothing.
void CardVoceGiornale::aggiornaFoto(const QList<AllegatoGiornale>& allegati)
{
    if (!m_foto) {
        m_allegati = allegati;
        m_foto = new FotoGiornale(m_cantiereId, m_id, allegati, this);
        m_colonna->addWidget(m_foto);
        return;
    }
    const auto stessi = [](const AllegatoGiornale& a, const AllegatoGiornale& b) {
        return a.id == b.id && a.file_id == b.file_id && a.didascalia == b.didascalia;
    };
    // With both ends given, lists of different length are unequal, so two photos against three
    // counts as a change. Order counts too: the same photos in another order are drawn again.
    if (!std::equal(m_allegati.begin(), m_allegati.end(), allegati.begin(), allegati.end(),
                    stessi)) {
        m_allegati = allegati;
        m_foto->impostaAllegati(allegati);
    }
}

// The texts as drawn: weather, people, hours. A missing one leaves no gap, so without weather the
// people come first.
QStringList CardVoceGiornale::figure() const
{
    QStringList testi;
    for (const QLabel* l : m_figure)
        testi << l->text();
    return testi;
}

void CardVoceGiornale::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ui::CEMENTO_200, 1));
    p.setBrush(ui::BIANCO);
    // Half a pixel in, so that the 1 px outline covers whole pixels and is not cut at the widget's
    // edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

// --- GiornaleLavori ---

GiornaleLavori::GiornaleLavori(QString cantiereId, QWidget* genitore)
    : QWidget(genitore), m_cantiereId(std::move(cantiereId)), m_query(leggi(m_pagine)),
      m_colonna(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("giornaleLavori"));
    setAccessibleName(QStringLiteral("Giornale dei lavori"));
    setMaximumWidth(960);
    m_colonna->setContentsMargins(0, 0, 0, 0);
    m_colonna->setSpacing(16);

    auto* intro = new QHBoxLayout;
    intro->addWidget(nuovaEtichetta(
        QStringLiteral("Registrazione giornaliera delle lavorazioni, con ritardi e imprevisti."),
        "introGiornale", this));
    m_registra = new ui::Button(QStringLiteral("Registra giornata"), ui::VarianteButton::Primario,
                                ui::DimensioneButton::Sm, this);
    m_registra->impostaIconaSinistra(ui::Simbolo::Piu);
    intro->addWidget(m_registra, 0, Qt::AlignRight);
    m_colonna->addLayout(intro);
    connect(m_registra, &QPushButton::clicked, this, &GiornaleLavori::apriModulo);

    // Adds the form to the column itself, so calling it here is what places the form between the
    // introduction and the list.
    costruisciModulo();

    m_elenco = new QVBoxLayout;
    m_elenco->setSpacing(12);
    m_colonna->addLayout(m_elenco);

    m_precedenti = new ui::Button(QStringLiteral("Mostra registrazioni precedenti"),
                                  ui::VarianteButton::Secondario, ui::DimensioneButton::Sm, this);
    m_precedenti->setObjectName(QStringLiteral("registrazioniPrecedenti"));
    m_precedenti->hide();
    m_colonna->addWidget(m_precedenti, 0, Qt::AlignHCenter);
    connect(m_precedenti, &QPushButton::clicked, this, &GiornaleLavori::mostraPrecedenti);
    // An empty place under the button, filled when reading further back fails.
    m_sedeErrorePrecedenti = new QVBoxLayout;
    m_colonna->addLayout(m_sedeErrorePrecedenti);
    m_colonna->addStretch(1);

    connect(m_query, &Sottoscrizione::cambiato, this, &GiornaleLavori::disegna);
    // Draws the state the query is in already, without waiting for its first change.
    disegna();
}

// The number of pages is part of the key, so a longer journal is a query distinct from the shorter
// one. The constructor calls this from its initializer list: m_cantiereId and m_pagine must be
// declared before m_query.
Query<QList<VoceGiornaleElenco>>* GiornaleLavori::leggi(int pagine)
{
    return queryClient().usa(this, chiaveGiornale(m_cantiereId, pagine),
                             [id = m_cantiereId, pagine] { return giornaleCantiere(id, pagine); });
}

// Reads the journal again with one page more, as a second query, while the present list stays on
// screen.
void GiornaleLavori::mostraPrecedenti()
{
    // A longer read is already under way: a second press must not start another.
    if (m_prossima)
        return;
    delete m_errorePrecedenti;
    m_precedenti->impostaInCaricamento(true);
    // m_pagine itself rises only on success. With one page shown this asks for two; if that fails,
    // the count is still one and the next press asks for two again.
    m_prossima = leggi(m_pagine + 1);
    const auto arrivata = [this] {
        // Called on every change of the query, so it waits for the one where loading has ended.
        if (!m_prossima || m_prossima->inCaricamento())
            return;
        m_precedenti->impostaInCaricamento(false);
        if (m_prossima->errore()) {
            m_errorePrecedenti = new ui::ErroreRichiesta(m_prossima->errore(), this);
            m_sedeErrorePrecedenti->addWidget(m_errorePrecedenti);
            delete m_prossima;
            return;
        }
        // The longer journal takes the place of the shorter one; cards stay by entry id.
        delete m_query;
        m_query = std::exchange(m_prossima, nullptr);
        // Must precede disegna, which compares the number of entries with the pages asked for.
        ++m_pagine;
        disegna();
    };
    connect(m_prossima, &Sottoscrizione::cambiato, this, arrivata);
    // The answer may be there already, in which case no change need follow to announce it.
    arrivata();
}

// Older entries are presumed to exist when all the pages asked for came back full. If a page held
// 10, two pages with 20 entries would keep the button and 19 would hide it. When exactly 20 exist,
// one more press reads three pages, gets 20 against 30, and the button goes.
void GiornaleLavori::aggiornaPrecedenti()
{
    const QList<VoceGiornaleElenco>* dati = m_query->dati();
    const bool altre = m_vista == Vista::Voci && dati &&
                       dati->size() >= static_cast<qsizetype>(m_pagine) * VOCI_PER_PAGINA;
    // No more to read: the focus goes to the oldest entry's photo button, where the eye is.
    if (!altre && m_precedenti->hasFocus() && !voci().isEmpty())
        voci().last()->foto()->aggiungi()->setFocus(Qt::OtherFocusReason);
    // Hidden only after the focus has been moved: hiding a focused button lets Qt pass the focus
    // to whatever comes next.
    m_precedenti->setVisible(altre);
}

// Builds the form once, hidden. Opening and closing only show and hide it, which is how typed
// values last between openings.
void GiornaleLavori::costruisciModulo()
{
    m_modulo = new ui::Card(QStringLiteral("Nuova registrazione"), this);
    m_modulo->setObjectName(QStringLiteral("moduloGiornale"));
    auto* corpo = m_modulo->contenuto();
    corpo->setSpacing(12);

    auto* prima = new QHBoxLayout;
    prima->setSpacing(12);
    m_data = new ui::InputData(QStringLiteral("Data"), m_modulo);
    m_data->impostaIso(oggiIso());
    std::vector<ui::OpzioneSelect> opzioni;
    for (const QString& m : METEO)
        opzioni.push_back({m, m});
    m_meteo = new ui::Select(QStringLiteral("Meteo"), opzioni, {}, m_modulo);
    // Needs METEO to hold at least one value.
    m_meteo->impostaValore(METEO.first());
    m_ore = new ui::Input(QStringLiteral("Ore lavorate"), m_modulo);
    // A hint to on-screen keyboards only; it refuses nothing, so the text is still checked when it
    // is converted.
    m_ore->campo()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_persone = new ui::Input(QStringLiteral("Persone in cantiere"), m_modulo);
    // The error goes as soon as the user edits the number, without waiting for the next save.
    connect(m_persone->campo(), &QLineEdit::textEdited, m_persone,
            [campo = m_persone] { campo->impostaErrore({}); });
    m_persone->campo()->setInputMethodHints(Qt::ImhDigitsOnly);
    for (QWidget* w : {static_cast<QWidget*>(m_data), static_cast<QWidget*>(m_meteo),
                       static_cast<QWidget*>(m_ore), static_cast<QWidget*>(m_persone)})
        prima->addWidget(w, 1);
    corpo->addLayout(prima);

    m_lavorazioni = new ui::Textarea(QStringLiteral("Lavorazioni svolte"), m_modulo);
    m_lavorazioni->impostaAltezza(altezzaRighe(3));
    corpo->addWidget(m_lavorazioni);

    auto* terza = new QHBoxLayout;
    terza->setSpacing(12);
    m_ritardi = new ui::Textarea(QStringLiteral("Ritardi"), m_modulo);
    m_imprevisti = new ui::Textarea(QStringLiteral("Imprevisti"), m_modulo);
    m_ritardi->impostaAltezza(altezzaRighe(2));
    m_imprevisti->impostaAltezza(altezzaRighe(2));
    terza->addWidget(m_ritardi, 1);
    terza->addWidget(m_imprevisti, 1);
    corpo->addLayout(terza);

    m_sedeErrore = new QVBoxLayout;
    corpo->addLayout(m_sedeErrore);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->setSpacing(8);
    m_salva = new ui::Button(QStringLiteral("Salva registrazione"), ui::VarianteButton::Primario,
                             ui::DimensioneButton::Md, m_modulo);
    m_annulla = new ui::Button(QStringLiteral("Annulla"), ui::VarianteButton::Fantasma,
                               ui::DimensioneButton::Md, m_modulo);
    pulsanti->addWidget(m_salva);
    pulsanti->addWidget(m_annulla);
    pulsanti->addStretch(1);
    corpo->addLayout(pulsanti);

    // textChanged is emitted for changes made by code as well as by typing, so the button follows
    // the field in both cases.
    connect(m_lavorazioni->campo(), &QPlainTextEdit::textChanged, this,
            &GiornaleLavori::aggiornaSalva);
    // The returned task is dropped on purpose: the coroutine starts at once and carries on by
    // itself.
    connect(m_salva, &QPushButton::clicked, this, [this] { salvaVoce(); });
    connect(m_annulla, &QPushButton::clicked, this, &GiornaleLavori::chiudiModulo);
    aggiornaSalva();

    m_modulo->hide();
    m_colonna->addWidget(m_modulo);
}

// The button and the form take turns: one is hidden while the other shows.
void GiornaleLavori::apriModulo()
{
    m_registra->hide();
    m_modulo->show();
    m_data->campo()->setFocus(Qt::OtherFocusReason);
}

// Serves both the cancel button and a successful save, which has emptied its fields before
// calling.
void GiornaleLavori::chiudiModulo()
{
    // The typed values stay for the next opening; only the last save's error goes.
    mostraErroreSalvataggio(nullptr);
    m_modulo->hide();
    m_registra->show();
    // The focus was inside the form now hidden, so it is given back to the button that opened it.
    m_registra->setFocus(Qt::OtherFocusReason);
}

// The description is the one text an entry cannot lack; spaces alone do not count. salvaVoce
// repeats the same test.
void GiornaleLavori::aggiornaSalva()
{
    m_salva->setEnabled(!m_lavorazioni->testo().trimmed().isEmpty());
}

// Replaces the error shown under the fields; a null pointer just takes it away.
void GiornaleLavori::mostraErroreSalvataggio(std::exception_ptr errore)
{
    delete m_erroreSalvataggio;
    if (errore) {
        m_erroreSalvataggio =
            new ui::ErroreRichiesta(errore, ui::OperazioneRichiesta::Salvataggio, m_modulo);
        m_sedeErrore->addWidget(m_erroreSalvataggio);
    }
}

// Checks run in turn and the first that fails ends the save with nothing sent. After them the
// entry is written while the window stays responsive.
QCoro::Task<void> GiornaleLavori::salvaVoce()
{
    // A second press while the first save is still running would store the day twice.
    if (m_salva->inCaricamento() || m_lavorazioni->testo().trimmed().isEmpty())
        co_return;
    if (!ui::dateValide(m_modulo))
        co_return;
    if (m_data->vuota()) {
        m_data->impostaErrore(MESSAGGIO_DATA_OBBLIGATORIA);
        m_data->campo()->setFocus(Qt::OtherFocusReason);
        co_return;
    }
    // A number of people that is no whole number is said, not sent as none.
    if (!m_persone->testo().trimmed().isEmpty() && !personePresentiDaTesto(m_persone->testo())) {
        m_persone->impostaErrore(MESSAGGIO_PERSONE_NON_VALIDE);
        m_persone->campo()->setFocus(Qt::OtherFocusReason);
        co_return;
    }
    // Everything is taken from the fields before the wait, so typing meanwhile does not alter what
    // is sent. Hours "7,5", people "4" and delays of spaces only give 7.5, 4 and null.
    NuovaVoceGiornale voce{.cantiere_id = m_cantiereId,
                           .data = m_data->iso(),
                           .meteo = m_meteo->valore(),
                           .ore_lavorate = oreLavorateDaTesto(m_ore->testo()),
                           .personale_presente = personePresentiDaTesto(m_persone->testo()),
                           .descrizione = m_lavorazioni->testo().trimmed(),
                           .ritardi = testoONulla(m_ritardi->testo()),
                           .imprevisti = testoONulla(m_imprevisti->testo())};
    mostraErroreSalvataggio(nullptr);
    m_salva->impostaInCaricamento(true);
    // The journal may be closed and destroyed while the write is pending; no member may be touched
    // after the wait until this pointer has been checked.
    QPointer<GiornaleLavori> io(this);
    auto scrittura = esitoDi(creaVoceGiornale(queryClient(), std::move(voce)));
    const auto esito = co_await scrittura;
    if (!io)
        co_return;
    m_salva->impostaInCaricamento(false);
    if (!esito) {
        // The form stays open with its values, so the user can press save again.
        mostraErroreSalvataggio(esito.errore);
        co_return;
    }
    // Date and weather stay for the next day's entry.
    m_ore->impostaTesto({});
    m_persone->impostaTesto({});
    m_lavorazioni->impostaTesto({});
    m_ritardi->impostaTesto({});
    m_imprevisti->impostaTesto({});
    chiudiModulo();
}

QList<CardVoceGiornale*> GiornaleLavori::voci() const
{
    // In the order shown, newest first.
    QList<CardVoceGiornale*> carte;
    // Before the first drawing, or with a view that has no layout, there are no cards to list.
    if (!m_contenuto || !m_contenuto->layout())
        return carte;
    // Read from the layout because m_carte is a hash and keeps no order. Other views may have a
    // layout too; the cast leaves out whatever is not a card.
    const QLayout* colonna = m_contenuto->layout();
    for (int i = 0; i < colonna->count(); ++i) {
        if (auto* carta = qobject_cast<CardVoceGiornale*>(colonna->itemAt(i)->widget()))
            carte.append(carta);
    }
    return carte;
}

void GiornaleLavori::disegna()
{
    const QList<VoceGiornaleElenco>* dati = m_query->dati();
    // The order of the tests decides: loading comes before an error, and an error before any data
    // still held.
    Vista vista = Vista::Voci;
    if (m_query->inCaricamento())
        vista = Vista::Caricamento;
    else if (m_query->errore())
        vista = Vista::Errore;
    else if (!dati || dati->isEmpty())
        vista = Vista::Vuoto;

    // The skeleton and the empty notice look the same each time, so they are left as they are. An
    // error may be a different one and entries may have changed, so those two always go on.
    if (vista == m_vista && vista != Vista::Errore && vista != Vista::Voci)
        return;
    // Set before aggiornaPrecedenti runs, as that reads it.
    m_vista = vista;
    if (vista != Vista::Voci) {
        // When the list was showing, its cards are children of this widget and go with it, so the
        // index is emptied as well.
        delete m_contenuto;
        m_carte.clear();
        switch (vista) {
        case Vista::Caricamento:
            m_contenuto = ui::seguiLettura(new ui::Scheletro(3, this), m_query);
            break;
        case Vista::Errore:
            m_contenuto = new ui::ErroreRichiesta(m_query->errore(), this);
            break;
        case Vista::Vuoto:
            m_contenuto = new ui::NessunDato(
                QStringLiteral("Giornale vuoto"),
                QStringLiteral("Registra la prima giornata di lavoro per questo cantiere."),
                nullptr, this);
            break;
        case Vista::Nessuna:
        case Vista::Voci:
            break;
        }
        if (m_contenuto)
            m_elenco->addWidget(m_contenuto);
        aggiornaPrecedenti();
        return;
    }

    // The list and its cards stay across answers (a refetch on window activation must not take
    // the focus off a photo); only what changed is drawn again.
    if (!m_contenuto || m_contenuto->objectName() != QStringLiteral("elencoGiornale")) {
        delete m_contenuto;
        m_contenuto = new QWidget(this);
        m_contenuto->setObjectName(QStringLiteral("elencoGiornale"));
        m_contenuto->setAccessibleName(QStringLiteral("Giornate registrate"));
        auto* colonna = new QVBoxLayout(m_contenuto);
        colonna->setContentsMargins(0, 0, 0, 0);
        colonna->setSpacing(12);
        m_elenco->addWidget(m_contenuto);
    }
    auto* colonna = static_cast<QVBoxLayout*>(m_contenuto->layout());
    // Cards still wanted move from m_carte into this new index; what is left behind in m_carte
    // belongs to entries no longer read.
    QHash<QString, QPointer<CardVoceGiornale>> carte;
    int posizione = 0;
    for (const VoceGiornaleElenco& voce : *dati) {
        CardVoceGiornale* carta = m_carte.take(voce.id);
        if (carta) {
            carta->aggiorna(voce);
            // Moves a card only if it is out of place. With A, B, C shown and D, A, C read, D goes
            // in at 0 and A is already at 1. C, found at 3, moves to 2, and B is left last to be
            // deleted.
            if (colonna->indexOf(carta) != posizione) {
                colonna->removeWidget(carta);
                colonna->insertWidget(posizione, carta);
            }
        } else {
            carta = new CardVoceGiornale(m_cantiereId, voce, m_contenuto);
            colonna->insertWidget(posizione, carta);
        }
        carte.insert(voce.id, carta);
        ++posizione;
    }
    // Entries no longer among those read.
    for (const auto& vecchia : std::as_const(m_carte))
        delete vecchia;
    m_carte = std::move(carte);
    // Comes last because it may focus the last card, which must be the final one.
    aggiornaPrecedenti();
}

} // namespace orvek::cantieri
