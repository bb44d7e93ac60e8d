/*
 * Draws the navigation column and keeps it in step with two shared objects, the session and the
 * router. A change of session rebuilds the entries from VOCI_MENU, filtered by role, and refreshes
 * the user's name and role; a change of path only moves the active mark. A click asks the router
 * to navigate, and the mark follows when the router reports its change. Both objects must be
 * installed before a Sidebar is built, since the constructor connects to them and reads them. The
 * accessibility classes present the entries as tabs.
 */
#include "app/sidebar.h"

#include "app/routes/rotte.h"
#include "shared/auth/stato_sessione.h"
#include "shared/brand/brand.h"
#include "shared/lib/esito.h"
#include "shared/navigazione/router.h"
#include "shared/ui/button.h"
#include "shared/ui/logo.h"
#include "shared/ui/palette.h"
#include "shared/ui/stile.h"

#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvek::app {

namespace {

// The sidebar, on the dark background.
const ui::RegoleStile stile{
    "app/barra", "QLabel#nomeProdotto { color: #ffffff; font-size: 18px; font-weight: 700; "
                 "letter-spacing: 1px; }\n"
                 "QFrame#separatoreSidebar { background: @n800; }\n"
                 "QLabel#nomeUtente { color: @n100; font-size: 14px; font-weight: 600; }\n"
                 "QLabel#ruoloUtente { color: @n300; font-size: 12px; }\n"};

} // namespace

// Built on the first call and kept for the life of the program. The roles only decide which
// entries are shown; ruoliRichiesti holds the roles of the pages themselves, so a change in one
// list needs the same change in the other.
const std::vector<VoceMenu>& VOCI_MENU()
{
    static const std::vector<VoceMenu> voci{
        {navigazione::PERCORSI::DASHBOARD, QStringLiteral("Dashboard"), ui::Simbolo::Dashboard, {}},
        {navigazione::PERCORSI::PREVENTIVI,
         QStringLiteral("Preventivi"),
         ui::Simbolo::Preventivi,
         {Ruolo::Titolare, Ruolo::Impiegato}},
        {navigazione::PERCORSI::CONTRATTI,
         QStringLiteral("Contratti"),
         ui::Simbolo::Contratti,
         {Ruolo::Titolare, Ruolo::Impiegato}},
        {navigazione::PERCORSI::CANTIERI, QStringLiteral("Cantieri"), ui::Simbolo::Cantieri, {}},
        {navigazione::PERCORSI::ANAGRAFICA,
         QStringLiteral("Personale"),
         ui::Simbolo::Personale,
         {}},
    };
    return voci;
}

std::vector<VoceMenu> vociVisibili(const StatoSessione& sessione)
{
    std::vector<VoceMenu> visibili;
    // An empty list is settled before haRuolo is asked, so a session without a user still gets the
    // open entries.
    for (const VoceMenu& voce : VOCI_MENU())
        if (voce.ruoli.empty() || sessione.haRuolo(voce.ruoli))
            visibili.push_back(voce);
    return visibili;
}

bool voceAttiva(const QString& percorsoCorrente, const QString& percorsoVoce)
{
    const QString corrente = navigazione::soloPercorso(percorsoCorrente);
    if (percorsoVoce == navigazione::PERCORSI::DASHBOARD)
        return corrente == navigazione::PERCORSI::DASHBOARD;
    // The added "/" ends the match at a whole segment: "/cantieri/12" lights "/cantieri", while
    // "/cantieri2" does not.
    return corrente == percorsoVoce || corrente.startsWith(percorsoVoce + u'/');
}

namespace {

// One section of the sidebar: icon and label, drawn by hand for the three looks (normal,
// under the pointer, active).
class VoceSidebar : public QPushButton {
public:
    VoceSidebar(const VoceMenu& voce, QWidget* genitore) : QPushButton(genitore), m_voce(voce)
    {
        setObjectName(QStringLiteral("voceMenu"));
        setText(voce.etichetta);
        setAccessibleName(voce.etichetta);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(40);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Has Qt repaint the button when the pointer enters or leaves, which the hover look in
        // paintEvent depends on.
        setAttribute(Qt::WA_Hover);
        // Qt has already toggled a checkable button when clicked arrives. On "/cantieri" a click
        // on Preventivi checks it, the handler unchecks it again, and aggiornaAttive checks it
        // once the path has changed.
        connect(this, &QPushButton::clicked, this, [this] {
            // A click never unchecks: the state follows the path.
            setChecked(voceAttiva(navigazione::router().percorso(), m_voce.percorso));
            navigazione::router().vai(m_voce.percorso);
        });
    }

    const VoceMenu& voce() const { return m_voce; }

protected:
    // Assistive technology reads the current page's entry as the selected tab.
    void checkStateSet() override
    {
        QPushButton::checkStateSet();
        // The event carries only which state changed, not its value; a reader gets that from
        // AccessibileVoce::state().
        QAccessible::State cambiato;
        cambiato.selected = true;
        QAccessibleStateChangeEvent evento(this, cambiato);
        QAccessible::updateAccessibility(&evento);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter pittore(this);
        pittore.setRenderHint(QPainter::Antialiasing);
        const bool attiva = isChecked();
        const bool sopra = underMouse() && !attiva;
        QColor sfondo = Qt::transparent;
        QColor testo = ui::NOTTE_200;
        if (attiva) {
            sfondo = ui::CANTIERE_500;
            testo = ui::NOTTE_900;
        } else if (sopra) {
            sfondo = ui::NOTTE_800;
            testo = ui::BIANCO;
        }
        if (sfondo.alpha() > 0) {
            pittore.setPen(Qt::NoPen);
            pittore.setBrush(sfondo);
            pittore.drawRoundedRect(QRectF(rect()), 8, 8);
        }
        pittore.drawPixmap(12, (height() - 18) / 2,
                           ui::pixmapSimbolo(m_voce.icona, testo, 18, devicePixelRatioF()));
        QFont carattere = font();
        carattere.setPixelSize(14);
        carattere.setWeight(attiva ? QFont::DemiBold : QFont::Medium);
        pittore.setFont(carattere);
        pittore.setPen(testo);
        // The label starts at 42, which is 12 of margin, 18 of icon and 12 of gap, and its
        // rectangle stops 8 pixels short of the right edge.
        pittore.drawText(QRect(42, 0, width() - 50, height()), Qt::AlignVCenter | Qt::AlignLeft,
                         m_voce.etichetta);
    }

private:
    // A copy, since ricostruisciVoci builds the entries from a temporary list that is gone after
    // its loop.
    VoceMenu m_voce;
};

// The entries as assistive technology meets them: the tabs of one list, the current page's
// the only one selected, opened by the press action as by a click. As checkable push buttons
// they would read as check boxes, whose "toggle" checks them without opening anything.
class AccessibileVoce : public QAccessibleWidget {
public:
    explicit AccessibileVoce(VoceSidebar* voce) : QAccessibleWidget(voce, QAccessible::PageTab) {}

    QString text(QAccessible::Text tipo) const override
    {
        if (tipo == QAccessible::Name)
            return voce()->voce().etichetta;
        return QAccessibleWidget::text(tipo);
    }

    QAccessible::State state() const override
    {
        QAccessible::State stato = QAccessibleWidget::state();
        stato.selectable = true;
        stato.selected = voce()->isChecked();
        return stato;
    }

    QStringList actionNames() const override
    {
        QStringList nomi;
        if (widget()->isEnabled())
            nomi << pressAction();
        return nomi + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& azione) override
    {
        // click() goes through the clicked handler, so the action navigates instead of only
        // changing the check.
        if (azione == pressAction())
            voce()->click();
        else
            QAccessibleWidget::doAction(azione);
    }

private:
    VoceSidebar* voce() const { return static_cast<VoceSidebar*>(widget()); }
};

// Holds the entries, as the list of tabs.
class ElencoVoci : public QWidget {
public:
    using QWidget::QWidget;
};

QAccessibleInterface* fabbricaSidebar(const QString& classe, QObject* oggetto)
{
    // Neither class has a meta-object of its own: they are asked for by their Qt base's name.
    if (classe == QLatin1String("QPushButton"))
        if (auto* voce = dynamic_cast<VoceSidebar*>(oggetto))
            return new AccessibileVoce(voce);
    if (classe == QLatin1String("QWidget"))
        if (auto* elenco = dynamic_cast<ElencoVoci*>(oggetto))
            return new QAccessibleWidget(elenco, QAccessible::PageTabList,
                                         QStringLiteral("Sezioni"));
    // Null leaves the object to Qt's other factories; ordinary push buttons and widgets elsewhere
    // in the program come through here too.
    return nullptr;
}

// QCoro starts a task at once and lets it run on after its Task object is dropped, so the click
// handler may discard the result.
QCoro::Task<void> esciSenzaAttendere()
{
    // The sign-out is neither awaited nor reported: the session is gone either way and the
    // guard moves to the login page.
    auto uscita = esitoDi(useAuth().esci());
    co_await uscita;
}

} // namespace

Sidebar::Sidebar(QWidget* genitore) : QFrame(genitore)
{
    setObjectName(QStringLiteral("sidebar"));
    setAccessibleName(QStringLiteral("Navigazione principale"));
    setFixedWidth(240);
    setAttribute(Qt::WA_StyledBackground, false);

    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(16, 20, 16, 16);
    colonna->setSpacing(0);

    auto* marchio = new QHBoxLayout;
    marchio->setContentsMargins(8, 0, 0, 0);
    marchio->setSpacing(10);
    marchio->addWidget(new ui::Logo(ui::DimensioneLogo::Sm, true, this));
    auto* nome = new QLabel(NOME_PRODOTTO, this);
    nome->setObjectName(QStringLiteral("nomeProdotto"));
    marchio->addWidget(nome);
    marchio->addStretch();
    colonna->addLayout(marchio);
    colonna->addSpacing(28);

    // The initialiser runs once per process, at the first Sidebar, and before any entry exists
    // that could be asked for its interface.
    static const bool fabbricaInstallata = [] {
        QAccessible::installFactory(fabbricaSidebar);
        return true;
    }();
    Q_UNUSED(fabbricaInstallata);
    auto* elenco = new ElencoVoci(this);
    elenco->setObjectName(QStringLiteral("sezioni"));
    m_voci = new QVBoxLayout(elenco);
    m_voci->setContentsMargins(0, 0, 0, 0);
    m_voci->setSpacing(4);
    colonna->addWidget(elenco);
    colonna->addStretch();

    auto* separatore = new QFrame(this);
    separatore->setFixedHeight(1);
    separatore->setObjectName(QStringLiteral("separatoreSidebar"));
    colonna->addWidget(separatore);
    colonna->addSpacing(14);

    m_nome = new QLabel(this);
    m_nome->setObjectName(QStringLiteral("nomeUtente"));
    // The name's width is left out of the layout's reckoning, so a long one cannot claim more than
    // the column has; aggiornaUtente shortens it.
    m_nome->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    colonna->addWidget(m_nome);
    m_ruolo = new QLabel(this);
    m_ruolo->setObjectName(QStringLiteral("ruoloUtente"));
    colonna->addWidget(m_ruolo);
    colonna->addSpacing(12);

    auto* esci = new ui::Button(QStringLiteral("Esci"), ui::VarianteButton::Scuro,
                                ui::DimensioneButton::Sm, this);
    esci->setObjectName(QStringLiteral("esci"));
    esci->impostaIconaSinistra(ui::Simbolo::Esci);
    connect(esci, &QPushButton::clicked, this, [] { esciSenzaAttendere(); });
    colonna->addWidget(esci);

    // With the sidebar as context, both connections end when it is destroyed.
    connect(&useAuth(), &StatoSessione::cambiato, this, [this] {
        ricostruisciVoci();
        aggiornaUtente();
    });
    connect(&navigazione::router(), &navigazione::Router::cambiato, this,
            [this] { aggiornaAttive(); });
    // The signals report later changes only, so the first state is filled in here, once the layout
    // and labels that these methods use exist.
    ricostruisciVoci();
    aggiornaUtente();
}

void Sidebar::ricostruisciVoci()
{
    // takeAt hands over the item, and the item does not own its widget, so both are deleted.
    // Deleting at once, not later, keeps findChildren in aggiornaAttive from meeting old entries.
    while (QLayoutItem* elemento = m_voci->takeAt(0)) {
        delete elemento->widget();
        delete elemento;
    }
    for (const VoceMenu& voce : vociVisibili(useAuth()))
        m_voci->addWidget(new VoceSidebar(voce, m_voci->parentWidget()));
    aggiornaAttive();
}

void Sidebar::aggiornaUtente()
{
    const auto& utente = useAuth().utente();
    const QString nome = utente ? utente->nome : QString();
    m_nome->setToolTip(nome);
    // 32 is the left and right margins of 16, so the name gets 240 - 32 = 208 pixels; the tooltip
    // keeps it whole.
    m_nome->setText(m_nome->fontMetrics().elidedText(nome, Qt::ElideRight, width() - 32));
    const bool conRuolo = utente && utente->ruolo;
    m_ruolo->setVisible(conRuolo);
    m_ruolo->setText(conRuolo ? etichettaRuolo(*utente->ruolo) : QString());
}

void Sidebar::aggiornaAttive()
{
    const QString corrente = navigazione::router().percorso();
    // The entries have no meta-object of their own, so they are searched as push buttons by object
    // name and then narrowed by the cast. setChecked also clears the entry of the page just left.
    for (auto* pulsante : findChildren<QPushButton*>(QStringLiteral("voceMenu")))
        if (auto* voce = dynamic_cast<VoceSidebar*>(pulsante))
            voce->setChecked(voceAttiva(corrente, voce->voce().percorso));
}

void Sidebar::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    // The whole background is painted here, as the styled background is switched off in the
    // constructor.
    pittore.fillRect(rect(), ui::NOTTE_900);
}

} // namespace orvek::app
