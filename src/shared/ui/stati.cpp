/*
 * Shows what a page displays in place of its data: a loading screen, a pulsing skeleton, an error
 * box or an empty notice. RegioneLettura switches a page between these and its content: its
 * mostra... methods build a box only when the state calls for one, and mostra swaps it into a
 * fixed place of the page's column while hiding or showing the content and the search. The error
 * box gets its words from the exception it is given and from the operation that failed. The
 * skeleton's bars all read one clock, so they pulse as a single wave.
 */
#include "shared/ui/stati.h"

#include "shared/lib/errore.h"
#include "shared/ui/accessibilita.h"
#include "shared/ui/anello.h"
#include "shared/ui/icone.h"
#include "shared/ui/palette.h"
#include "shared/ui/simboli.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace orvek::ui {

namespace {

constexpr int CICLO_PULSAZIONE_MS = 2000;
constexpr int RITARDO_BARRA_MS = 80;

// One bar of the skeleton. It keeps a reference to the clock of Pulsazione instead of a copy, so
// that clock must exist for as long as the bar can be painted. Opacity is computed afresh at each
// paint from the elapsed time, so a late or skipped frame does not shift the wave.
class BarraScheletro : public QWidget {
public:
    BarraScheletro(int indice, const QElapsedTimer& tempo, QWidget* genitore)
        : QWidget(genitore), m_indice(indice), m_tempo(tempo)
    {
        // The timer of Pulsazione finds the bars by this name; without it they would stay still.
        setObjectName(QStringLiteral("barraScheletro"));
        setFixedHeight(56);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter pittore(this);
        pittore.setRenderHint(QPainter::Antialiasing);
        pittore.setPen(Qt::NoPen);
        const qreal fattore =
            Scheletro::pulsazione(m_indice, m_tempo.isValid() ? m_tempo.elapsed() : 0);
        // The wave runs from 1.0 to 0.5, so the bar's opacity goes from 0.6 down to 0.3 and back.
        pittore.setBrush(conOpacita(CEMENTO_300, 0.6 * fattore));
        pittore.drawRoundedRect(QRectF(rect()), 8, 8);
    }

private:
    int m_indice;
    const QElapsedTimer& m_tempo;
};

// The clock and repaint timer shared by the bars of one skeleton. As a child of the skeleton it is
// deleted with it, which also ends the timer.
class Pulsazione : public QObject {
public:
    Pulsazione(QWidget* scheletro) : QObject(scheletro)
    {
        m_tempo.start();
        // About 30 repaints a second. The interval sets only the smoothness, as the speed of the
        // pulse comes from the elapsed time.
        m_timer.setInterval(33);
        connect(&m_timer, &QTimer::timeout, scheletro, [scheletro] {
            for (auto* barra : scheletro->findChildren<QWidget*>(QStringLiteral("barraScheletro")))
                barra->update();
        });
        m_timer.start();
    }
    QElapsedTimer m_tempo;
    QTimer m_timer;
};

QLabel* etichetta(const QString& testo, const char* nome, QWidget* genitore)
{
    auto* l = new QLabel(testo, genitore);
    l->setObjectName(QLatin1String(nome));
    l->setWordWrap(true);
    l->setAccessibleName(testo);
    return l;
}

} // namespace

// Equal stretches above and below keep the ring and the message together in the middle at any
// height.
SchermataCaricamento::SchermataCaricamento(const QString& messaggio, QWidget* genitore)
    : QWidget(genitore)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(messaggio);
    auto* colonna = new QVBoxLayout(this);
    colonna->setSpacing(16);
    colonna->addStretch(1);
    colonna->addWidget(new Anello(32, CANTIERE_500, this), 0, Qt::AlignHCenter);
    auto* testo = etichetta(messaggio, "messaggioCaricamento", this);
    testo->setAlignment(Qt::AlignCenter);
    colonna->addWidget(testo);
    colonna->addStretch(1);
}

void SchermataCaricamento::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), NOTTE_900);
}

Scheletro::Scheletro(int righe, QWidget* genitore) : QWidget(genitore), m_righe(righe)
{
    installaAccessibilita();
    setProperty("occupato", true);
    setAccessibleName(QStringLiteral("Caricamento"));
    // Must come before the bars, which take a reference to its clock.
    auto* pulsazione = new Pulsazione(this);
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(12);
    m_avvisoRete = etichetta(MESSAGGIO_ATTESA_RETE, "testoStato", this);
    // A hidden widget takes no room in the layout, so the bars start at the top until the notice
    // is shown.
    m_avvisoRete->setVisible(false);
    colonna->addWidget(m_avvisoRete);
    for (int i = 0; i < righe; ++i)
        colonna->addWidget(new BarraScheletro(i, pulsazione->m_tempo, this));
}

void Scheletro::impostaAttesaRete(bool inAttesa)
{
    if (inAttesa == m_attesaRete)
        return;
    m_attesaRete = inAttesa;
    m_avvisoRete->setVisible(inAttesa);
    // The notice is also given as the description, so assistive technology finds it on the
    // skeleton itself; it is cleared when the wait ends.
    setAccessibleDescription(inAttesa ? MESSAGGIO_ATTESA_RETE : QString());
}

// Gives the opacity factor of a bar, between 0.5 and 1.0, on a cosine that repeats every 2000 ms.
// Each bar runs 80 ms behind the one above: for bar 2 at 1160 ms, t is 1160 - 160 = 1000, the
// phase is 0.5, the cosine is -1 and the result 0.5.
qreal Scheletro::pulsazione(int indice, qint64 ms)
{
    const qint64 t = ms - static_cast<qint64>(indice) * RITARDO_BARRA_MS;
    // Bars whose turn has not come wait at full strength. This also keeps negative times away from
    // the remainder below.
    if (t <= 0)
        return 1.0;
    // Full at the start of each cycle, half way through at half opacity.
    const double fase = static_cast<double>(t % CICLO_PULSAZIONE_MS) / CICLO_PULSAZIONE_MS;
    return 0.75 + 0.25 * std::cos(2 * std::numbers::pi * fase);
}

namespace {

// Chooses the title by operation and, for all but Controllo, by whether permission was denied.
// Lettura leaves the switch and takes the last pair of titles.
QString titoloErrore(OperazioneRichiesta operazione, bool permessoNegato)
{
    switch (operazione) {
    case OperazioneRichiesta::Salvataggio:
        return permessoNegato ? QStringLiteral("Non hai i permessi per salvare questi dati")
                              : QStringLiteral("Salvataggio non riuscito");
    case OperazioneRichiesta::Eliminazione:
        return permessoNegato ? QStringLiteral("Non hai i permessi per eliminare questi dati")
                              : QStringLiteral("Eliminazione non riuscita");
    case OperazioneRichiesta::Controllo:
        return QStringLiteral("Dati da correggere");
    case OperazioneRichiesta::Apertura:
        return permessoNegato ? QStringLiteral("Non hai i permessi per aprire questo file")
                              : QStringLiteral("Apertura non riuscita");
    case OperazioneRichiesta::Caricamento:
        return permessoNegato ? QStringLiteral("Non hai i permessi per caricare questo file")
                              : QStringLiteral("Caricamento non riuscito");
    case OperazioneRichiesta::Lettura:
        break;
    }
    return permessoNegato ? QStringLiteral("Non hai i permessi per vedere questi dati")
                          : QStringLiteral("Non è stato possibile caricare i dati");
}

} // namespace

ErroreRichiesta::ErroreRichiesta(std::exception_ptr errore, QWidget* genitore)
    : ErroreRichiesta(std::move(errore), OperazioneRichiesta::Lettura, genitore)
{}

// Works out all the words first, then builds the box. When permission is denied the text is a
// fixed sentence about the user's role, and the message of the exception can then appear only
// under "Dettagli".
ErroreRichiesta::ErroreRichiesta(std::exception_ptr errore, OperazioneRichiesta operazione,
                                 QWidget* genitore)
    : QWidget(genitore), m_operazione(operazione)
{
    // An exception_ptr reveals its type only when thrown again. Any type other than Errore is
    // swallowed here and leaves m_permessoNegato as it was; a null pointer throws nothing.
    try {
        if (errore)
            std::rethrow_exception(errore);
    } catch (const Errore& e) {
        m_permessoNegato = e.permessoNegato();
    } catch (...) {
    }
    const QString sconosciuto = QStringLiteral("Errore sconosciuto.");
    const QString titolo = titoloErrore(operazione, m_permessoNegato);
    const QString testo =
        m_permessoNegato
            ? QStringLiteral("Il tuo ruolo non consente questa operazione. Rivolgiti al titolare.")
            : messaggioUtenteDi(errore, sconosciuto);
    // The details are offered only when they add something: a message equal to the text already
    // shown, or to the generic "Errore sconosciuto.", leaves them empty and no button is made.
    const QString originale = messaggioDi(errore, sconosciuto);
    const QString dettaglio =
        originale != testo && originale != sconosciuto ? originale : QString();

    setAccessibleName(titolo);
    setAccessibleDescription(testo);
    auto* riga = new QHBoxLayout(this);
    riga->setContentsMargins(20, 16, 20, 16);
    riga->setSpacing(12);
    auto* icona = new VistaSimbolo(m_permessoNegato ? Simbolo::Lucchetto : Simbolo::Triangolo,
                                   SCADUTO, 20, this);
    icona->setObjectName(m_permessoNegato ? QStringLiteral("iconaLucchetto")
                                          : QStringLiteral("iconaAvviso"));
    riga->addWidget(icona, 0, Qt::AlignTop);
    auto* testi = new QVBoxLayout;
    testi->setSpacing(4);
    m_titolo = etichetta(titolo, "titoloStato", this);
    m_testo = etichetta(testo, "testoStato", this);
    testi->addWidget(m_titolo);
    testi->addWidget(m_testo);
    if (!dettaglio.isEmpty()) {
        // Support asks for the server's words; the user reads the Italian ones first.
        m_testo->setToolTip(dettaglio);
        auto* mostra = new QToolButton(this);
        mostra->setObjectName(QStringLiteral("dettagliErrore"));
        mostra->setText(QStringLiteral("Dettagli"));
        mostra->setCheckable(true);
        mostra->setCursor(Qt::PointingHandCursor);
        m_dettaglio = etichetta(dettaglio, "dettaglioStato", this);
        // Selectable, so the user can copy the message out.
        m_dettaglio->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_dettaglio->setVisible(false);
        connect(mostra, &QToolButton::toggled, m_dettaglio, &QWidget::setVisible);
        testi->addWidget(mostra, 0, Qt::AlignLeft);
        testi->addWidget(m_dettaglio);
    }
    riga->addLayout(testi, 1);
}

QString ErroreRichiesta::titolo() const
{
    return m_titolo->text();
}

QString ErroreRichiesta::testo() const
{
    return m_testo->text();
}

QString ErroreRichiesta::dettaglio() const
{
    // m_dettaglio is set only when there are details, so its absence reads as an empty string.
    return m_dettaglio ? m_dettaglio->text() : QString();
}

void ErroreRichiesta::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    pittore.setRenderHint(QPainter::Antialiasing);
    pittore.setPen(QPen(conOpacita(SCADUTO, 0.3), 1));
    pittore.setBrush(conOpacita(SCADUTO, 0.05));
    // A pen one pixel wide is centred on its path: the half-pixel inset keeps the whole border
    // inside the widget and on full pixels.
    pittore.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

NessunDato::NessunDato(const QString& titolo, const QString& descrizione, QWidget* azione,
                       QWidget* genitore)
    : QWidget(genitore)
{
    setAccessibleName(titolo);
    setAccessibleDescription(descrizione);
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(24, 40, 24, 40);
    colonna->setSpacing(4);
    auto* icona = new VistaSimbolo(Simbolo::Vassoio, CEMENTO_400, 32, this);
    icona->setObjectName(QStringLiteral("iconaVassoio"));
    colonna->addWidget(icona, 0, Qt::AlignHCenter);
    colonna->addSpacing(8);
    auto* t = etichetta(titolo, "titoloStato", this);
    t->setAlignment(Qt::AlignCenter);
    colonna->addWidget(t);
    auto* d = etichetta(descrizione, "testoStato", this);
    d->setAlignment(Qt::AlignCenter);
    d->setVisible(!descrizione.isEmpty());
    colonna->addWidget(d);
    if (azione) {
        colonna->addSpacing(12);
        // From here the box owns the action and deletes it with itself.
        azione->setParent(this);
        colonna->addWidget(azione, 0, Qt::AlignHCenter);
    }
}

void NessunDato::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    pittore.setRenderHint(QPainter::Antialiasing);
    QPen tratteggio(CEMENTO_300, 1, Qt::CustomDashLine);
    // Dash lengths count in pen widths: with a pen of 1, four pixels drawn and three left empty.
    tratteggio.setDashPattern({4, 3});
    pittore.setPen(tratteggio);
    pittore.setBrush(conOpacita(BIANCO, 0.5));
    pittore.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

// The content may be null here and given later through impostaContenuto. The boxes are inserted
// into `colonna` at `posizione`, so the page must keep the same items before that index.
RegioneLettura::RegioneLettura(QWidget* pagina, QBoxLayout* colonna, int posizione,
                               QWidget* contenuto)
    : m_pagina(pagina), m_colonna(colonna), m_posizione(posizione), m_contenuto(nullptr)
{
    if (contenuto)
        impostaContenuto(contenuto);
}

// Only sets the visibility for the current state; placing the widget in a layout is left to the
// page. It must not be null.
void RegioneLettura::impostaContenuto(QWidget* contenuto)
{
    m_contenuto = contenuto;
    m_contenuto->setVisible(m_stato == Stato::Contenuto);
}

void RegioneLettura::impostaRicerca(QWidget* ricerca)
{
    m_ricerca = ricerca;
    m_ricerca->setVisible(risultatiMostrati());
}

void RegioneLettura::mostraErrore(std::exception_ptr errore)
{
    // A new failure replaces the box of the previous one.
    if (m_stato == Stato::Errore && errore == m_erroreMostrato)
        return;
    m_erroreMostrato = errore;
    mostra(Stato::Errore, new ErroreRichiesta(errore, m_pagina));
}

void RegioneLettura::mostraNonTrovato(const QString& messaggio)
{
    if (m_stato != Stato::NonTrovato)
        mostra(Stato::NonTrovato,
               new ErroreRichiesta(std::make_exception_ptr(Errore(messaggio)), m_pagina));
}

void RegioneLettura::mostraVuoto(const QString& titolo, const QString& descrizione)
{
    if (m_stato != Stato::Vuoto)
        mostra(Stato::Vuoto, new NessunDato(titolo, descrizione, nullptr, m_pagina));
}

void RegioneLettura::mostraNessunRisultato(const std::function<QWidget*()>& avviso)
{
    // The function is called only on entering this state, so no notice is built that nothing would
    // show or own.
    if (m_stato != Stato::NessunRisultato)
        mostra(Stato::NessunRisultato, avviso());
}

void RegioneLettura::mostraContenuto()
{
    if (m_stato != Stato::Contenuto)
        mostra(Stato::Contenuto, nullptr);
}

// The one place where the state changes. A null `regione` leaves just the content; otherwise this
// object takes charge of the box and deletes it at the next change.
void RegioneLettura::mostra(Stato stato, QWidget* regione)
{
    // Deleting the old box also takes it out of the column, so m_posizione means the same place
    // for the new one.
    delete m_regione;
    m_regione = regione;
    // Must be set before the search is updated below, as risultatiMostrati() takes no argument and
    // has to answer for the new state.
    m_stato = stato;
    if (m_contenuto)
        m_contenuto->setVisible(stato == Stato::Contenuto);
    if (m_ricerca)
        m_ricerca->setVisible(risultatiMostrati());
    if (regione)
        m_colonna->insertWidget(m_posizione, regione);
}

} // namespace orvek::ui
