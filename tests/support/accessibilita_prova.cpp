/*
 * Walks the accessible tree below a widget, depth first, and collects one line for each problem.
 * problemiAccessibilita makes a Visita and enters the root; entra decides whether an element
 * counts, has controlla check it, then descends with the path of names so far. controlla sets the
 * role against the widget's class through ruoloIncoerente, and asks interattivo which action the
 * role calls for. The root must be shown beforehand, since a hidden element ends its branch
 * without a report.
 */
#include "support/accessibilita_prova.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSet>
#include <QTextEdit>
#include <QWidget>

#include <optional>

namespace orvek::test {

namespace {

// Deeper than any screen of ours: a loop in the tree stops here instead of running forever.
constexpr int PROFONDITA_MASSIMA = 64;

// What a role calls for. nome is the kind of element as the report words it, not the element's own
// accessible name.
struct Interattivo {
    QString nome;
    // The action that operates it; empty when typing or choosing is the way.
    QString azione;
};

// No value means not interactive, and controlla then asks for neither name nor action.
std::optional<Interattivo> interattivo(QAccessible::Role ruolo, QAccessible::State stato)
{
    switch (ruolo) {
    case QAccessible::Button:
        return Interattivo{QStringLiteral("pulsante"), QAccessibleActionInterface::pressAction()};
    case QAccessible::Link:
        return Interattivo{QStringLiteral("collegamento"),
                           QAccessibleActionInterface::pressAction()};
    case QAccessible::PageTab:
        return Interattivo{QStringLiteral("scheda"), QAccessibleActionInterface::pressAction()};
    case QAccessible::MenuItem:
        return Interattivo{QStringLiteral("voce di menu"),
                           QAccessibleActionInterface::pressAction()};
    // A button with a menu must offer the show-menu action; press alone is reported.
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
        return Interattivo{QStringLiteral("pulsante con menu"),
                           QAccessibleActionInterface::showMenuAction()};
    case QAccessible::CheckBox:
        return Interattivo{QStringLiteral("casella"), QAccessibleActionInterface::toggleAction()};
    case QAccessible::RadioButton:
        return Interattivo{QStringLiteral("opzione"), QAccessibleActionInterface::toggleAction()};
    case QAccessible::ComboBox:
        return Interattivo{QStringLiteral("tendina"), QAccessibleActionInterface::showMenuAction()};
    case QAccessible::EditableText:
        return Interattivo{QStringLiteral("campo di testo"), {}};
    case QAccessible::SpinBox:
        return Interattivo{QStringLiteral("campo numerico"), {}};
    case QAccessible::ListItem:
        if (stato.focusable)
            return Interattivo{QStringLiteral("voce di elenco"), {}};
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// These roles all have a case in interattivo too; one added only here would pass without a check
// of name and action.
bool eRuoloDiPulsante(QAccessible::Role ruolo)
{
    switch (ruolo) {
    case QAccessible::Button:
    case QAccessible::Link:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
        return true;
    default:
        return false;
    }
}

// Why the role does not say what the widget is; empty when it does.
QString ruoloIncoerente(const QObject* oggetto, QAccessible::Role ruolo)
{
    if (!oggetto)
        return {};
    // Check boxes and radio buttons derive from QAbstractButton and are checkable, so they must be
    // tested first: the general branch below would accept them with whatever role.
    if (qobject_cast<const QCheckBox*>(oggetto))
        return ruolo == QAccessible::CheckBox ? QString()
                                              : QStringLiteral("casella non esposta come tale");
    if (qobject_cast<const QRadioButton*>(oggetto))
        return ruolo == QAccessible::RadioButton ? QString()
                                                 : QStringLiteral("opzione non esposta come tale");
    if (const auto* bottone = qobject_cast<const QAbstractButton*>(oggetto)) {
        // Checkable buttons pass with any role. For the others this test precedes the wider one,
        // so that a check box role gets its own message.
        if (!bottone->isCheckable() &&
            (ruolo == QAccessible::CheckBox || ruolo == QAccessible::RadioButton))
            return QStringLiteral("pulsante non selezionabile esposto come casella");
        if (!bottone->isCheckable() && !eRuoloDiPulsante(ruolo))
            return QStringLiteral("pulsante esposto con un ruolo che non si preme");
        return {};
    }
    if (qobject_cast<const QLineEdit*>(oggetto) || qobject_cast<const QPlainTextEdit*>(oggetto) ||
        qobject_cast<const QTextEdit*>(oggetto))
        return ruolo == QAccessible::EditableText
                   ? QString()
                   : QStringLiteral("campo di testo non esposto come tale");
    if (qobject_cast<const QComboBox*>(oggetto))
        return ruolo == QAccessible::ComboBox ? QString()
                                              : QStringLiteral("tendina non esposta come tale");
    if (qobject_cast<const QAbstractSpinBox*>(oggetto))
        return ruolo == QAccessible::SpinBox
                   ? QString()
                   : QStringLiteral("campo numerico non esposto come tale");
    return {};
}

// How the user would recognise the element in the report.
QString descrivi(QAccessibleInterface* iface)
{
    const QObject* oggetto = iface->object();
    const QString nome = iface->text(QAccessible::Name).trimmed();
    QString chi;
    if (oggetto) {
        chi = QString::fromLatin1(oggetto->metaObject()->className());
        // The label is the object name, else the button's text, else the accessible name, so an
        // element without a name can still be found in the report.
        QString segno = oggetto->objectName();
        if (segno.isEmpty())
            if (const auto* bottone = qobject_cast<const QAbstractButton*>(oggetto))
                segno = bottone->text();
        if (segno.isEmpty())
            segno = nome;
        if (!segno.isEmpty())
            chi += QStringLiteral(" '") + segno + u'\'';
    } else {
        chi = QStringLiteral("elemento senza widget");
        if (!nome.isEmpty())
            chi += QStringLiteral(" '") + nome + u'\'';
    }
    return chi;
}

bool visibile(QAccessibleInterface* iface)
{
    if (const auto* w = qobject_cast<const QWidget*>(iface->object()))
        return w->isVisible();
    return !iface->state().invisible;
}

// One object serves one walk: m_visti is never cleared, so entering the same tree twice would
// report nothing new.
class Visita {
public:
    QStringList problemi;

    // percorso is a copy, so a name added for one branch does not reach its siblings.
    void entra(QAccessibleInterface* iface, QStringList percorso, int profondita)
    {
        // The null and validity tests come first because visibile reads the element. The root has
        // depth 0, so depth 64 is still visited and 65 is not.
        if (!iface || !iface->isValid() || profondita > PROFONDITA_MASSIMA ||
            m_visti.contains(iface) || !visibile(iface))
            return;
        // Marked before the descent, so a child that leads back here ends at once.
        m_visti.insert(iface);
        // Checked before its own name joins the path, so the report lists ancestors only.
        controlla(iface, percorso);
        const QString nome = iface->text(QAccessible::Name).trimmed();
        if (!nome.isEmpty())
            percorso << nome;
        // A closed select's list is no part of the screen.
        if (iface->role() == QAccessible::ComboBox)
            return;
        const int figli = iface->childCount();
        for (int i = 0; i < figli; ++i)
            entra(iface->child(i), percorso, profondita + 1);
    }

private:
    void controlla(QAccessibleInterface* iface, const QStringList& percorso)
    {
        const QAccessible::Role ruolo = iface->role();
        const QAccessible::State stato = iface->state();
        const QString dove = percorso.isEmpty()
                                 ? QString()
                                 : QStringLiteral(" in ") + percorso.join(QStringLiteral(" > "));
        // For a nameless button elimina inside Voci this gives: QToolButton 'elimina' in Voci:
        // pulsante senza nome.
        const auto segnala = [&](const QString& cosa) {
            problemi << descrivi(iface) + dove + QStringLiteral(": ") + cosa;
        };
        // Comes before the return below, as a widget exposed with a non-interactive role would
        // otherwise go unreported.
        if (const QString incoerente = ruoloIncoerente(iface->object(), ruolo);
            !incoerente.isEmpty())
            segnala(incoerente);
        const auto atteso = interattivo(ruolo, stato);
        if (!atteso)
            return;
        if (iface->text(QAccessible::Name).trimmed().isEmpty())
            segnala(atteso->nome + QStringLiteral(" senza nome"));
        // A disabled element still needs a name, but not its action.
        if (atteso->azione.isEmpty() || stato.disabled)
            return;
        const QAccessibleActionInterface* azioni = iface->actionInterface();
        if (!azioni || !azioni->actionNames().contains(atteso->azione))
            segnala(atteso->nome + QStringLiteral(" senza l'azione \"") + atteso->azione +
                    QStringLiteral("\""));
    }

    // Borrowed pointers, used as identities; Qt's accessibility cache owns the interfaces.
    QSet<QAccessibleInterface*> m_visti;
};

} // namespace

QStringList problemiAccessibilita(QWidget* radice)
{
    // A null radice also gives no interface, and the answer is then a problem line, so the check
    // fails instead of passing on nothing.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(radice);
    if (!iface)
        return {QStringLiteral("nessuna interfaccia accessibile per ") +
                (radice ? QString::fromLatin1(radice->metaObject()->className())
                        : QStringLiteral("un widget nullo"))};
    Visita visita;
    visita.entra(iface, {}, 0);
    return visita.problemi;
}

} // namespace orvek::test
