/*
 * Shows either a session check screen or the sign-in form, chosen by the shared session state, and
 * leaves for another route once that state says the user is signed in. The form never navigates by
 * itself: a sign-in is sent to the session object, whose change signal leads to aggiorna, which
 * picks the screen or schedules the navigation. m_occupato ties the asynchronous sign-in to the
 * widgets: while it is set the fields are disabled, they take no focus and a second submission is
 * dropped. The child widgets belong to their Qt parents, so the raw pointers stay valid as long as
 * the page does.
 */
#include "app/login_page.h"

#include "app/routes/rotte.h"
#include "shared/auth/credenziali_rifiutate.h"
#include "shared/auth/fonte_sessione.h"
#include "shared/auth/guardie.h"
#include "shared/auth/ruoli.h"
#include "shared/auth/stato_sessione.h"
#include "shared/brand/brand.h"
#include "shared/lib/esito.h"
#include "shared/navigazione/router.h"
#include "shared/ui/button.h"
#include "shared/ui/campo.h"
#include "shared/ui/logo.h"
#include "shared/ui/palette.h"
#include "shared/ui/simboli.h"
#include "shared/ui/stati.h"
#include "shared/ui/stile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace orvek::app {

namespace {

// The sign-in page, on the dark background.
const ui::RegoleStile stile{
    "app/accesso",
    "QLabel#titoloLogin { color: #ffffff; font-size: 30px; font-weight: 700; letter-spacing: 2px; "
    "}\n"
    "QLabel#sloganLogin { color: @n300; font-size: 14px; }\n"
    "QLabel#titoloDemo { color: @k500; font-size: 11px; font-weight: 700; letter-spacing: 1px; }\n"
    "QLabel#spiegazioneDemo { color: @n300; font-size: 13px; }\n"
    "QLabel#testoAvvisoSessione { color: @n900; font-size: 13px; }\n"};

// Pixels kept free around the white card inside its own widget, because a widget cannot paint
// outside its rectangle. The layout code makes up for this band: the column is 384 + 2 * 16 = 416
// wide, so that the visible card is 384, and vertical gaps next to the card are shortened by 16.
constexpr int OMBRA = 16;

// The white form card with the elevated shadow: two layers of notte-900 at 10 %, drawn as a
// few widening rounded outlines below the card.
class SchedaElevata : public QWidget {
public:
    explicit SchedaElevata(QWidget* genitore) : QWidget(genitore)
    {
        setContentsMargins(OMBRA, OMBRA, OMBRA, OMBRA);
    }

protected:
    // The order matters: the shadow layers are filled first, also under the card, and the opaque
    // white card goes last and hides their inner part.
    void paintEvent(QPaintEvent*) override
    {
        QPainter pittore(this);
        pittore.setRenderHint(QPainter::Antialiasing);
        const QRectF pannello =
            QRectF(rect()).marginsRemoved(QMarginsF(OMBRA, OMBRA, OMBRA, OMBRA));
        // Each layer has a downward shift, a number of one-pixel steps and an amount by which the
        // outline starts smaller than the card. For {10, 15, 3} the outline, moved down by 10,
        // grows from 1 - 3 = -2 to 15 - 3 = 12 pixels beyond the card; for {4, 6, 4} it goes from
        // -3 to 2.
        const struct {
            qreal giu, sfocatura, rientro;
        } strati[] = {{10, 15, 3}, {4, 6, 4}};
        for (const auto& strato : strati) {
            const int passi = static_cast<int>(strato.sfocatura);
            for (int i = 1; i <= passi; ++i) {
                const qreal allarga = i - strato.rientro;
                QPainterPath p;
                // The corner radius grows with the outline, from 12 up to 24 in the wider layer,
                // so the curves stay parallel to those of the card. Outlines smaller than the card
                // keep the radius of 12.
                p.addRoundedRect(pannello.translated(0, strato.giu)
                                     .adjusted(-allarga, -allarga, allarga, allarga),
                                 12 + qMax<qreal>(0, allarga), 12 + qMax<qreal>(0, allarga));
                // The outlines of a layer overlap, so each gets only its share of the opacity,
                // 0.10 / 15 in the wider layer. They add up to about 10 % where all overlap and
                // fade out towards the edge, where fewer do.
                pittore.fillPath(p, ui::conOpacita(ui::NOTTE_900, 0.10 / passi));
            }
        }
        QPainterPath sagoma;
        sagoma.addRoundedRect(pannello, 12, 12);
        pittore.fillPath(sagoma, ui::BIANCO);
    }
};

// A rounded panel with a thin border: the demonstration panel (cantiere-500 border at 40 % on
// notte-800) and the notice of why the user is signed out without having asked (the info colour,
// border at 30 % on 6 %).
class PannelloBordato : public QWidget {
public:
    PannelloBordato(QColor bordo, QColor fondo, qreal raggio, QWidget* genitore)
        : QWidget(genitore), m_bordo(bordo), m_fondo(fondo), m_raggio(raggio)
    {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter pittore(this);
        pittore.setRenderHint(QPainter::Antialiasing);
        pittore.setPen(QPen(m_bordo, 1));
        pittore.setBrush(m_fondo);
        // The pen is centred on the path, so half a pixel of inset keeps the whole one-pixel
        // border inside the widget and aligned with the pixel grid.
        pittore.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_raggio, m_raggio);
    }

private:
    QColor m_bordo;
    QColor m_fondo;
    qreal m_raggio;
};

// A label whose look is the kit stylesheet's, by object name.
QLabel* etichetta(const QString& testo, const QString& nomeOggetto, QWidget* genitore)
{
    auto* l = new QLabel(testo, genitore);
    l->setObjectName(nomeOggetto);
    return l;
}

// The type behind an exception_ptr can only be found by throwing it again, and the catch-all keeps
// any other exception from escaping. The pointer must not be null, since rethrowing a null one is
// undefined behaviour.
bool credenzialiRifiutate(const std::exception_ptr& errore)
{
    try {
        std::rethrow_exception(errore);
    } catch (const CredenzialiRifiutate&) {
        return true;
    } catch (...) {
    }
    return false;
}

} // namespace

LoginPage::LoginPage(bool modalitaDemo, QWidget* genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("loginPage"));
    // The first widget added is the current one, so the check screen is in front until aggiorna,
    // called at the end of this constructor, chooses by the session state.
    m_pile = new QStackedLayout(this);

    m_verifica = new ui::SchermataCaricamento(MESSAGGIO_VERIFICA_SESSIONE, this);
    m_pile->addWidget(m_verifica);

    m_modulo = new QWidget(this);
    m_pile->addWidget(m_modulo);
    auto* centro = new QVBoxLayout(m_modulo);
    centro->addStretch();
    auto* riga = new QHBoxLayout;
    centro->addLayout(riga);
    centro->addStretch();
    auto* colonnaWidget = new QWidget(m_modulo);
    colonnaWidget->setFixedWidth(384 + 2 * OMBRA);
    riga->addStretch();
    riga->addWidget(colonnaWidget);
    riga->addStretch();

    auto* colonna = new QVBoxLayout(colonnaWidget);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);
    colonna->addWidget(new ui::Logo(ui::DimensioneLogo::Xl, false, colonnaWidget), 0,
                       Qt::AlignHCenter);
    colonna->addSpacing(16);
    auto* titolo = etichetta(NOME_PRODOTTO, QStringLiteral("titoloLogin"), colonnaWidget);
    titolo->setAccessibleName(NOME_PRODOTTO);
    colonna->addWidget(titolo, 0, Qt::AlignHCenter);
    colonna->addSpacing(4);
    colonna->addWidget(etichetta(SLOGAN_PRODOTTO, QStringLiteral("sloganLogin"), colonnaWidget), 0,
                       Qt::AlignHCenter);
    // The shadow band at the top of the card supplies the other 16 pixels, so the visible gap is
    // 24.
    colonna->addSpacing(24 - OMBRA);

    auto* scheda = new SchedaElevata(colonnaWidget);
    scheda->setObjectName(QStringLiteral("moduloAccesso"));
    auto* modulo = new QVBoxLayout(scheda);
    modulo->setContentsMargins(OMBRA + 24, OMBRA + 24, OMBRA + 24, OMBRA + 24);
    modulo->setSpacing(16);
    m_avviso = new PannelloBordato(ui::conOpacita(ui::INFO, 0.3), ui::conOpacita(ui::INFO, 0.06), 8,
                                   scheda);
    m_avviso->setObjectName(QStringLiteral("avvisoSessione"));
    auto* rigaAvviso = new QHBoxLayout(m_avviso);
    rigaAvviso->setContentsMargins(12, 10, 12, 10);
    rigaAvviso->setSpacing(10);
    rigaAvviso->addWidget(new ui::VistaSimbolo(ui::Simbolo::Orologio, ui::INFO, 16, m_avviso), 0,
                          Qt::AlignTop);
    m_testoAvviso = etichetta(QString(), QStringLiteral("testoAvvisoSessione"), m_avviso);
    m_testoAvviso->setWordWrap(true);
    rigaAvviso->addWidget(m_testoAvviso, 1);
    // The explicit hide matters beyond the looks: avviso() reads this flag to tell whether there
    // is a notice.
    m_avviso->hide();
    modulo->addWidget(m_avviso);
    m_email = new ui::Input(QStringLiteral("Email"), scheda);
    m_email->setObjectName(QStringLiteral("email"));
    m_email->campo()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    modulo->addWidget(m_email);
    m_password = new ui::Input(QStringLiteral("Password"), scheda);
    m_password->setObjectName(QStringLiteral("password"));
    m_password->campo()->setEchoMode(QLineEdit::Password);
    modulo->addWidget(m_password);
    m_accedi = new ui::Button(QStringLiteral("Accedi"), ui::VarianteButton::Primario,
                              ui::DimensioneButton::Lg, scheda);
    m_accedi->setObjectName(QStringLiteral("accedi"));
    m_accedi->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    modulo->addSpacing(4);
    modulo->addWidget(m_accedi);
    colonna->addWidget(scheda);

    // The button and Enter in either field share invia, whose busy check covers all three ways in.
    connect(m_accedi, &QPushButton::clicked, this, [this] { invia(); });
    connect(m_email->campo(), &QLineEdit::returnPressed, this, [this] { invia(); });
    connect(m_password->campo(), &QLineEdit::returnPressed, this, [this] { invia(); });

    if (modalitaDemo) {
        colonna->addSpacing(24 - OMBRA);
        auto* pannello = new PannelloBordato(ui::conOpacita(ui::CANTIERE_500, 0.4), ui::NOTTE_800,
                                             12, colonnaWidget);
        pannello->setObjectName(QStringLiteral("pannelloDemo"));
        auto* interno = new QVBoxLayout(pannello);
        interno->setContentsMargins(20, 16, 20, 16);
        interno->setSpacing(8);
        const QString titoloDemo = QStringLiteral("Modalità dimostrativa");
        auto* intestazioneDemo =
            etichetta(titoloDemo.toUpper(), QStringLiteral("titoloDemo"), pannello);
        intestazioneDemo->setAccessibleName(titoloDemo);
        interno->addWidget(intestazioneDemo);
        auto* spiegazione = etichetta(
            QStringLiteral("Dati finti in memoria, nessuna connessione a Nhost. Entra con un ruolo "
                           "per vedere come cambiano permessi e schermate."),
            QStringLiteral("spiegazioneDemo"), pannello);
        spiegazione->setWordWrap(true);
        interno->addWidget(spiegazione);
        interno->addSpacing(4);
        auto* ruoli = new QHBoxLayout;
        ruoli->setSpacing(8);
        for (const Ruolo ruolo : {Ruolo::Titolare, Ruolo::Impiegato, Ruolo::Capocantiere}) {
            QString nome = aTesto(ruolo);
            // Only the label gets the capital letter; the object name and the sign-in call below
            // use the text of aTesto unchanged. That text must not be empty, as its first
            // character is accessed directly.
            nome[0] = nome[0].toUpper();
            auto* pulsante = new ui::Button(nome,
                                            ruolo == Ruolo::Titolare ? ui::VarianteButton::Primario
                                                                     : ui::VarianteButton::Scuro,
                                            ui::DimensioneButton::Sm, pannello);
            pulsante->setObjectName(QStringLiteral("demo-") + aTesto(ruolo));
            connect(pulsante, &QPushButton::clicked, this, [ruolo] {
                // The source is looked up at the click, not when the page is built. With no
                // source, or one that does not offer demonstration access, the click does nothing.
                const auto fonte = fonteSessione();
                if (fonte && fonte->accessoDemo())
                    fonte->accediComeDemo(aTesto(ruolo));
            });
            ruoli->addWidget(pulsante);
        }
        ruoli->addStretch();
        interno->addLayout(ruoli);
        auto* margine = new QHBoxLayout;
        // Side margins equal to the shadow band line this panel up with the white card: 416 - 2 *
        // 16 = 384.
        margine->setContentsMargins(OMBRA, 0, OMBRA, 0);
        margine->addWidget(pannello);
        colonna->addLayout(margine);
    }

    // Said once: the notice is taken, so coming back to this page or signing in again drops it.
    if (auto terminata = useAuth().prendiTerminata()) {
        m_testoAvviso->setText(terminata->messaggio);
        m_testoAvviso->setAccessibleName(terminata->messaggio);
        m_avviso->show();
        m_email->impostaTesto(terminata->email);
    }

    // With the page as context object, Qt drops the connection when the page is destroyed.
    connect(&useAuth(), &StatoSessione::cambiato, this, [this] { aggiorna(); });
    // The signal reports only later changes, so the state already reached has to be applied by
    // hand.
    aggiorna();
}

QString LoginPage::avviso() const
{
    // isHidden looks at the panel's own flag, not at its ancestors. The text is therefore reported
    // even before the page is shown or while the check screen is in front, where isVisible would
    // be false.
    return m_avviso->isHidden() ? QString() : m_testoAvviso->text();
}

void LoginPage::aggiorna()
{
    switch (useAuth().stato()) {
    case StatoAuth::Caricamento:
        m_pile->setCurrentWidget(m_verifica);
        break;
    case StatoAuth::Autenticato: {
        // Back where the guard found the user, its path only; else the dashboard. Later, so
        // that the router does not destroy this page while it is being told about the change.
        QPointer<LoginPage> io(this);
        // The stack is left as it is until the timer fires on the next turn of the event loop. The
        // session state is read again then, because it may have changed in between.
        QTimer::singleShot(0, this, [io] {
            if (!io || useAuth().stato() != StatoAuth::Autenticato)
                return;
            const auto& from = navigazione::router().from();
            navigazione::router().vai(
                from ? navigazione::soloPercorso(*from) : navigazione::PERCORSI::DASHBOARD, true);
        });
        break;
    }
    case StatoAuth::Anonimo:
        m_pile->setCurrentWidget(m_modulo);
        // A page that is not visible yet gets its focus from showEvent instead. While a sign-in is
        // running the field is disabled and could not take it.
        if (isVisible() && !m_occupato)
            m_email->campo()->setFocus();
        break;
    }
}

void LoginPage::showEvent(QShowEvent*)
{
    // Covers the case where aggiorna chose the form before the page was on screen.
    if (m_pile->currentWidget() == m_modulo && !m_occupato)
        m_email->campo()->setFocus();
}

void LoginPage::impostaOccupato(bool occupato)
{
    m_occupato = occupato;
    m_email->campo()->setEnabled(!occupato);
    m_password->campo()->setEnabled(!occupato);
    m_accedi->impostaInCaricamento(occupato);
}

void LoginPage::invia()
{
    // This check keeps a single sign-in in flight; the flag is set below before the coroutine
    // starts.
    if (m_occupato)
        return;
    m_password->impostaErrore({});
    m_avviso->hide();
    impostaOccupato(true);
    // The lambda captures nothing on purpose: captures live in the temporary lambda object, which
    // is gone after this statement, while parameters are copied into the coroutine frame and
    // survive the suspension. QCoro starts the task at once and lets it run on although the
    // returned Task is dropped.
    [](QPointer<LoginPage> io, QString email, QString password) -> QCoro::Task<void> {
        auto accesso = esitoDi(useAuth().accedi(email, password));
        const auto esito = co_await accesso;
        // The page may have been destroyed during the wait, which leaves `io` null. After a
        // success the form stays busy on purpose, so nothing can be sent again before aggiorna
        // leads away from the page.
        if (!io || esito)
            co_return;
        // A failure frees the form again with the texts as typed. Only wrong credentials get the
        // page's own words; anything else (service down, too many attempts, account not usable)
        // says what it is, or the user would keep retyping a correct password.
        io->impostaOccupato(false);
        io->m_password->impostaErrore(
            credenzialiRifiutate(esito.errore) ? MESSAGGIO_ACCESSO_RIFIUTATO : esito.messaggio());
    }(QPointer<LoginPage>(this), m_email->testo(), m_password->testo());
}

void LoginPage::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    pittore.fillRect(rect(), ui::NOTTE_900);
}

} // namespace orvek::app
