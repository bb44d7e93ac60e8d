/*
 * Keeps the searches of the quote and contract lists between visits, and supplies the search
 * field, the no-match notice and the CSV export that list pages share. The searches sit in one
 * static record tied to the session object and the user id; ricercaDi hands out a reference into
 * it after wiping it when the user differs. CampoRicerca reports changes of its text, which a page
 * can store through that reference. An export goes from esportaCsv, which turns away a press while
 * the button is busy, to a coroutine that yields once, asks the page for its rows, saves them and
 * reports in the page's notice.
 */
#include "modules/preventivi/ui/comune/ricerca_elenchi.h"

#include "modules/preventivi/ui/comune/avviso_pagina.h"
#include "shared/auth/stato_sessione.h"
#include "shared/lib/csv.h"
#include "shared/lib/formato.h"
#include "shared/ui/button.h"
#include "shared/ui/campo.h"
#include "shared/ui/palette.h"
#include "shared/ui/simboli.h"
#include "shared/ui/stati.h"
#include "shell/scrittura_file.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>
#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

#include <array>

namespace orvek::preventivi {

namespace {

struct Memoria {
    // The session the searches belong to: its state object (one for the life of the program)
    // and the user signed in.
    QPointer<StatoSessione> sessione;
    // Compared with the current id to tell a change of user, so it has to be updated whenever the
    // searches are wiped.
    QString utente;
    // One slot per value of Elenco, indexed by the enum's number: a third list needs a larger
    // array, or `at` throws in ricercaDi.
    std::array<RicercaElenco, 2> ricerche;
};

// Built at the first call and then shared. A wipe changes the contents in place, so a reference
// given out by ricercaDi stays valid and simply reads as an empty search.
Memoria& memoria()
{
    static Memoria m;
    return m;
}

// An empty text stands for nobody signed in, so signing out counts as a change of user like any
// other.
QString utenteCorrente()
{
    const auto& utente = useAuth().utente();
    return utente ? utente->id : QString();
}

} // namespace

RicercaElenco& ricercaDi(Elenco elenco)
{
    Memoria& m = memoria();
    // True at the first call, when the pointer is still null, and again if the session object is
    // ever another one: the connection below is made once per object.
    if (m.sessione != &useAuth()) {
        m.sessione = &useAuth();
        m.ricerche = {};
        m.utente = utenteCorrente();
        // Signing out ends the session, and its searches with it, even when the same user
        // comes back.
        QObject::connect(m.sessione, &StatoSessione::cambiato, m.sessione, [] {
            Memoria& dentro = memoria();
            // A signal that leaves the user id as it was leaves the searches alone.
            if (utenteCorrente() != dentro.utente) {
                dentro.ricerche = {};
                dentro.utente = utenteCorrente();
            }
        });
    }
    // Covers a call made before the handler above has run, for instance from a slot connected
    // earlier to the same signal: the previous user's text is not handed out.
    if (utenteCorrente() != m.utente) {
        m.ricerche = {};
        m.utente = utenteCorrente();
    }
    return m.ricerche.at(static_cast<std::size_t>(elenco));
}

CampoRicerca::CampoRicerca(const QString& nomeAccessibile, QWidget* genitore)
    : QWidget(genitore), m_input(new ui::Input(QStringLiteral("Cerca"), this))
{
    setObjectName(QStringLiteral("campoRicerca"));
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->addWidget(m_input);
    QLineEdit* campo = m_input->campo();
    campo->setObjectName(QStringLiteral("testoRicerca"));
    campo->setAccessibleName(nomeAccessibile);
    campo->setPlaceholderText(QStringLiteral("Numero, committente o oggetto"));
    auto* lente = campo->addAction(ui::iconaSimbolo(ui::Simbolo::Cerca, ui::CEMENTO_400, 16),
                                   QLineEdit::LeadingPosition);
    lente->setText(QStringLiteral("Cerca"));
    // Pressing the magnifier is as good as Enter: the list already follows every key.
    connect(lente, &QAction::triggered, campo, [campo] { campo->setFocus(); });
    // Has to come before the loop below: the clear button becomes a child of the line when it is
    // enabled here.
    campo->setClearButtonEnabled(true);
    // The line's own buttons, named for assistive technology: the magnifier, and the clear
    // button that the line adds.
    for (auto* pulsante : campo->findChildren<QToolButton*>()) {
        // The magnifier's button is known by its action; a button with another action is taken for
        // the clear button.
        const bool cerca = pulsante->defaultAction() == lente;
        pulsante->setAccessibleName(cerca ? QStringLiteral("Cerca")
                                          : QStringLiteral("Svuota la ricerca"));
        if (!cerca)
            pulsante->setToolTip(QStringLiteral("Svuota la ricerca"));
    }
    campo->setToolTip(QStringLiteral("Cerca (Ctrl+F)"));
    // textChanged also fires for changes made by code, so impostaTesto reaches the page just as
    // typing does. Setting the same text again emits nothing.
    connect(campo, &QLineEdit::textChanged, this, &CampoRicerca::testoCambiato);

    auto* trova = new QShortcut(QKeySequence::Find, this);
    trova->setContext(Qt::WindowShortcut);
    connect(trova, &QShortcut::activated, this, [campo] {
        campo->setFocus(Qt::ShortcutFocusReason);
        campo->selectAll();
    });
}

QLineEdit* CampoRicerca::campo() const
{
    return m_input->campo();
}

QString CampoRicerca::testo() const
{
    return m_input->campo()->text();
}

void CampoRicerca::impostaTesto(const QString& testo)
{
    m_input->campo()->setText(testo);
}

QWidget* avvisoNessunRisultato(const QString& descrizione, CampoRicerca* ricerca, QWidget* genitore,
                               const std::function<void()>& azzera)
{
    auto* pulsante = new ui::Button(QStringLiteral("Azzera la ricerca"),
                                    ui::VarianteButton::Secondario, ui::DimensioneButton::Sm);
    pulsante->setObjectName(QStringLiteral("azzeraRicerca"));
    // `ricerca` is the context object, so the connection ends with the field and its pointer is
    // not used afterwards. `azzera` runs before the text is emptied: the page's other filters are
    // already reset when testoCambiato makes it filter again.
    QObject::connect(pulsante, &QPushButton::clicked, ricerca, [ricerca, azzera] {
        if (azzera)
            azzera();
        ricerca->impostaTesto(QString());
        ricerca->campo()->setFocus();
    });
    auto* avviso = new ui::NessunDato(QStringLiteral("Nessun risultato per questa ricerca"),
                                      descrizione, pulsante, genitore);
    avviso->setObjectName(QStringLiteral("nessunRisultato"));
    return avviso;
}

ui::Button* pulsanteEsportaCsv(QWidget* genitore)
{
    auto* pulsante = new ui::Button(QStringLiteral("Esporta CSV"), ui::VarianteButton::Secondario,
                                    ui::DimensioneButton::Md, genitore);
    pulsante->setObjectName(QStringLiteral("esportaCsv"));
    pulsante->impostaIconaSinistra(ui::Simbolo::Scarica);
    pulsante->setToolTip(QStringLiteral(
        "Salva le righe mostrate, con la ricerca applicata, per un foglio di calcolo"));
    return pulsante;
}

QString nomeFileCsv(const QString& elenco, const QString& oggi)
{
    return QStringLiteral("%1-%2.csv").arg(elenco, oggi);
}

// Exactly 1 takes the singular, and 0 gives "Esportati 0 contratti in …". The noun and the path go
// in through one `arg` call, so a "%1" inside the path is not read as a placeholder.
QString esitoEsportazione(qsizetype righe, const QString& singolare, const QString& plurale,
                          const QString& percorso)
{
    return QStringLiteral("%1 %2 %3 in %4.")
        .arg(righe == 1 ? QStringLiteral("Esportato") : QStringLiteral("Esportati"))
        .arg(righe)
        .arg(righe == 1 ? singolare : plurale, QDir::toNativeSeparators(percorso));
}

namespace {

// The arguments are held by value in the coroutine's frame, the widgets as QPointer, because the
// caller has returned and the page may be gone when it resumes.
QCoro::Task<void> esporta(QPointer<QWidget> pagina, QPointer<ui::Button> pulsante,
                          QPointer<AvvisoPagina> avviso, QString singolare, QString plurale,
                          std::function<QList<QStringList>()> righeDa)
{
    pulsante->impostaInCaricamento(true);
    // The save dialog is modal and opens at once: one turn of the event loop first, so that the
    // button is drawn busy behind it.
    auto pausa = QCoro::sleepFor(std::chrono::milliseconds(0));
    co_await pausa;
    // `righeDa` reads from the page, so it must not be called once the page has gone.
    if (!pagina)
        co_return;
    // Read once, before the dialog opens: the count reported at the end is that of the rows
    // written, even if the list changes meanwhile.
    const QList<QStringList> righe = righeDa();
    std::exception_ptr errore;
    std::optional<QString> percorso;
    try {
        percorso = shell::salvaCsv(pagina, nomeFileCsv(plurale, oggiIso()), testoCsv(righe));
    } catch (...) {
        // Kept for later, since the notice may be used only after the checks below.
        errore = std::current_exception();
    }
    // The page may have gone while the dialog was open.
    if (!pagina || !pulsante || !avviso)
        co_return;
    pulsante->impostaInCaricamento(false);
    // With neither an error nor a path the button is released and nothing is said. The first row
    // holds the headings, hence the minus one: 13 rows are reported as 12.
    if (errore)
        avviso->mostraErrore(errore);
    else if (percorso)
        avviso->mostraEsito(esitoEsportazione(righe.size() - 1, singolare, plurale, *percorso));
}

} // namespace

void esportaCsv(QWidget* pagina, ui::Button* pulsante, AvvisoPagina* avviso,
                const QString& singolare, const QString& plurale,
                std::function<QList<QStringList>()> righe)
{
    if (pulsante->inCaricamento())
        return;
    // The task can be dropped: a QCoro task starts at once and runs on without its handle. The
    // button is therefore already busy when this call returns, which is what the check above
    // relies on.
    esporta(pagina, pulsante, avviso, singolare, plurale, std::move(righe));
}

} // namespace orvek::preventivi
