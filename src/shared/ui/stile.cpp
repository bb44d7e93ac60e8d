/*
 * Builds the one application stylesheet from the palette's colours and sets it together with the
 * Fusion style, a fixed light palette and the focus ring. Screens hand in their own rules through
 * objects made before main(), which only append pointers to a list; sorting and colour replacement
 * wait until the sheet is assembled. Each block of rules is plain text, and the screens' blocks
 * come last, so that between selectors of equal weight a screen's rule wins over the kit's. The
 * application object must exist before the sheet is built, and rules registered afterwards do not
 * reach a sheet already set.
 */
#include "shared/ui/stile.h"

#include "shared/ui/badge.h"
#include "shared/ui/fuoco.h"
#include "shared/ui/palette.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStringList>
#include <QStyleFactory>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace orvek::ui {

namespace {

// Writes a colour as stylesheet text. The alpha goes in as a whole number from 0 to 255, so
// Qt::transparent becomes rgba(0, 0, 0, 0).
QString css(const QColor& colore)
{
    // name() gives #rrggbb and drops the alpha, so it serves opaque colours only.
    if (colore.alpha() == 255)
        return colore.name();
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colore.red())
        .arg(colore.green())
        .arg(colore.blue())
        .arg(colore.alpha());
}

// Disabled and busy buttons are drawn at half opacity: the same colours with half the alpha.
QString mezzo(const QColor& colore)
{
    // Halves the alpha the colour already has instead of setting it to 0.5: a transparent
    // background stays transparent, and a colour at 0.9 goes to 0.45.
    return css(conOpacita(colore, colore.alphaF() * 0.5));
}

} // namespace

// Longest names first, so that none is replaced inside another.
QString conColori(QString regole)
{
    // The order matters because the replacements run one after another over the same text: with
    // @k500 before @k500a40, the longer name would turn into a hex colour followed by "a40". In
    // the same way @c500 must precede @c50, and @k500 must precede @k50. Asking for the system's
    // fixed font needs a running application.
    const std::pair<const char*, QString> colori[] = {
        {"@mono", QFontDatabase::systemFont(QFontDatabase::FixedFont).family()},
        {"@s100", css(SCADUTO)},
        {"@s05", css(conOpacita(SCADUTO, 0.05))},
        {"@s30", css(conOpacita(SCADUTO, 0.3))},
        {"@n900", css(NOTTE_900)},
        {"@n800", css(NOTTE_800)},
        {"@n700", css(NOTTE_700)},
        {"@n300", css(NOTTE_300)},
        {"@n200", css(NOTTE_200)},
        {"@n100", css(NOTTE_100)},
        {"@c600", css(CEMENTO_600)},
        {"@c500", css(CEMENTO_500)},
        {"@c300", css(CEMENTO_300)},
        {"@c200", css(CEMENTO_200)},
        {"@c50", css(CEMENTO_50)},
        {"@k500a40", css(conOpacita(CANTIERE_500, 0.4))},
        {"@k500", css(CANTIERE_500)},
        {"@k50", css(CANTIERE_50)},
    };
    for (const auto& [nome, valore] : colori)
        regole.replace(QLatin1String(nome), valore);
    return regole;
}

namespace {

// Holds the two pointers without copying the texts, so both must still be readable when the sheet
// is built; string literals are.
struct Registrate {
    const char* schermata;
    const char* regole;
};

// Filled before main() by the screens' RegoleStile objects; read once the application exists.
std::vector<Registrate>& registrate()
{
    // A static inside the function is built at the first call, so the list exists whichever source
    // file's object registers first. A vector at namespace scope could still be unbuilt at that
    // moment.
    static std::vector<Registrate> elenco;
    return elenco;
}

// The screens' rules in the order of their names, whatever the order the linker gave them.
QString regoleSchermate()
{
    // Sorts a copy: the list itself keeps the order of registration, and a second call gives the
    // same text.
    std::vector<Registrate> elenco = registrate();
    // strcmp compares the characters, not the pointers. Two objects registered under one name keep
    // their relative order, since the sort is stable.
    std::stable_sort(elenco.begin(), elenco.end(), [](const Registrate& a, const Registrate& b) {
        return std::strcmp(a.schermata, b.schermata) < 0;
    });
    QString regole;
    for (const Registrate& r : elenco)
        regole += QString::fromUtf8(r.regole);
    // Colour names are replaced here, once over the joined text, so screens may write them freely
    // in what they register.
    return conColori(regole);
}

// The colours of one kind of button at rest, under the pointer and pressed. The border has one
// colour only: the hover and pressed rules do not mention it, so it stays as at rest.
struct Variante {
    const char* nome;
    QColor sfondo, testo, bordo, sfondoSopra, testoSopra, sfondoPremuto;
};

// The order of the rules is their precedence, since the state selectors of a variant weigh the
// same and the last match wins. A pressed button is also hovered, so :pressed follows :hover; the
// disabled and busy rules come last, so that a busy button under the pointer stays dimmed.
QString regolePulsanti()
{
    const QColor niente = Qt::transparent;
    const Variante varianti[] = {
        {"primario", CANTIERE_500, NOTTE_900, CANTIERE_500, CANTIERE_400, NOTTE_900, CANTIERE_600},
        {"secondario", NOTTE_900, BIANCO, NOTTE_900, NOTTE_800, BIANCO, NOTTE_950},
        {"fantasma", niente, NOTTE_900, niente, CEMENTO_200, NOTTE_900, CEMENTO_300},
        {"pericolo", SCADUTO, BIANCO, SCADUTO, conOpacita(SCADUTO, 0.9), BIANCO,
         conOpacita(SCADUTO, 0.9)},
        {"scuro", niente, NOTTE_100, NOTTE_600, NOTTE_700, BIANCO, NOTTE_800},
    };
    // The weight 600 of the primary button beats the common 500 only because it stands after it.
    // The sizes set sideways padding and font, not a height.
    QString regole =
        QStringLiteral("QPushButton[variante] { border-radius: 8px; border: 1px solid transparent;"
                       " font-weight: 500; }\n"
                       "QPushButton[variante=\"primario\"] { font-weight: 600; }\n"
                       "QPushButton[dimensione=\"sm\"] { padding: 0 12px; font-size: 14px; }\n"
                       "QPushButton[dimensione=\"md\"] { padding: 0 16px; font-size: 14px; }\n"
                       "QPushButton[dimensione=\"lg\"] { padding: 0 24px; font-size: 16px; }\n");
    for (const auto& v : varianti) {
        // The selector compares the button's "variante" property with this name; a button without
        // that property gets none of these rules.
        const QString sel =
            QStringLiteral("QPushButton[variante=\"%1\"]").arg(QLatin1String(v.nome));
        regole += QStringLiteral("%1 { background: %2; color: %3; border-color: %4; }\n")
                      .arg(sel, css(v.sfondo), css(v.testo), css(v.bordo));
        regole += QStringLiteral("%1:hover { background: %2; color: %3; }\n")
                      .arg(sel, css(v.sfondoSopra), css(v.testoSopra));
        regole += QStringLiteral("%1:pressed { background: %2; }\n").arg(sel, css(v.sfondoPremuto));
        // One body serves both the disabled and the busy state, so the two look the same. For
        // "fantasma" only the text changes, as half of a transparent background or border is still
        // transparent.
        const QString spento = QStringLiteral("{ background: %1; color: %2; border-color: %3; }\n")
                                   .arg(mezzo(v.sfondo), mezzo(v.testo), mezzo(v.bordo));
        regole += sel + QStringLiteral(":disabled ") + spento;
        // Qt matches property selectors when it polishes a widget, so changing the property on a
        // button already styled shows only after the button is polished again.
        regole += sel + QStringLiteral("[inCaricamento=\"true\"] ") + spento;
    }
    // No focus rule: the focus ring is drawn outside the button (fuoco.h).
    return regole;
}

// A pill 20 pixels high with a radius of 10, half its height. The table's delegate paints its own
// badges with the same height, side margin of 8 and 12 pixel medium font, so a change here has to
// be made there too.
QString regoleBadge()
{
    QString regole = QStringLiteral(
        "QLabel[tono] { border-radius: 10px; padding: 0 8px; font-size: 12px; font-weight: 500;"
        " min-height: 20px; max-height: 20px; }\n");
    // A label takes these colours only if its "tono" property holds exactly the text nomeTono
    // returns for that tone.
    for (const TonoBadge tono : TUTTI_I_TONI) {
        const ColoriBadge colori = coloriBadge(tono);
        regole += QStringLiteral("QLabel[tono=\"%1\"] { background: %2; color: %3; }\n")
                      .arg(nomeTono(tono), css(colori.sfondo), css(colori.testo));
    }
    return regole;
}

// Later rules of equal weight win here as well: text areas replace the common padding with their
// own, and the invalid border follows the focus one, so that a wrong field stays red while it is
// being edited.
QString regoleCampi()
{
    // A single arg() call fills all the places in one pass, so no inserted text is read as a place
    // mark. %7 and %9 hold the same colour but are separate places: text of a disabled field, and
    // the note below a field.
    return QStringLiteral(
               "QLineEdit, QPlainTextEdit, QTextEdit, QComboBox { background: white; color: %1;"
               " border: 1px solid %2; border-radius: 8px; padding: 0 12px; font-size: 14px;"
               " selection-background-color: %3; selection-color: %1; }\n"
               "QPlainTextEdit, QTextEdit { padding: 8px 8px; }\n"
               // The 30 % ring around the focused field is drawn outside it (fuoco.h).
               "QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QComboBox:focus,"
               " QComboBox:on { border: 1px solid %4; }\n"
               "QLineEdit[invalido=\"true\"], QPlainTextEdit[invalido=\"true\"],"
               " QComboBox[invalido=\"true\"] { border: 1px solid %5; }\n"
               "QLineEdit:disabled, QComboBox:disabled { background: %6; color: %7; }\n"
               // A disabled text area keeps its text and border: only the background changes.
               "QPlainTextEdit:disabled, QTextEdit:disabled { background: %6; }\n"
               // The bottom of a resizable text area belongs to its grip.
               "QPlainTextEdit[ridimensionabile=\"true\"] QScrollBar:vertical"
               " { margin-bottom: 14px; }\n"
               "QComboBox::drop-down { border: none; width: 28px; }\n"
               "QComboBox::down-arrow { image: none; }\n"
               "QComboBox QAbstractItemView { background: white; border: 1px solid %2;"
               " selection-background-color: %3; selection-color: %1; }\n"
               "QLabel#etichettaCampo { font-size: 14px; font-weight: 500; color: %8; }\n"
               "QLabel#notaCampo { font-size: 12px; color: %9; }\n"
               "QLabel#notaCampo[errore=\"true\"] { color: %5; }\n")
        .arg(css(NOTTE_900), css(CEMENTO_300), css(CANTIERE_100), css(CANTIERE_500), css(SCADUTO),
             css(CEMENTO_100), css(CEMENTO_500), css(NOTTE_800), css(CEMENTO_500));
}

// Matched by object name, so a widget must carry exactly the name written here. %1 is the titles'
// colour, %2 the lines', %3 the secondary texts', %4 the modal foot's background and %5 the
// loading message's.
QString regoleRiquadri()
{
    return QStringLiteral(
               "QLabel#titoloCard { font-size: 12px; font-weight: 600; color: %1; }\n"
               "QWidget#testaCard { border-bottom: 1px solid %2; }\n"
               "QLabel#titoloModal { font-size: 18px; font-weight: 600; color: %1; }\n"
               "QLabel#descrizioneModal { font-size: 14px; color: %3; }\n"
               "QWidget#piedeModal { background: %4; border-top: 1px solid %2; }\n"
               "QLabel#titoloIntestazione { font-size: 20px; font-weight: 600; color: %1; }\n"
               "QLabel#descrizioneIntestazione { font-size: 14px; color: %3; }\n"
               "QLabel#messaggioCaricamento { font-size: 14px; color: %5; }\n"
               "QLabel#titoloStato { font-size: 14px; font-weight: 500; color: %1; }\n"
               "QLabel#testoStato { font-size: 14px; color: %3; }\n"
               "QToolButton#dettagliErrore { border: none; background: transparent; padding: 0;"
               " font-size: 12px; text-decoration: underline; color: %3; }\n"
               "QLabel#dettaglioStato { font-size: 12px; font-family: monospace; color: %3; }\n")
        .arg(css(NOTTE_900), css(CEMENTO_200), css(CEMENTO_600), css(CEMENTO_50), css(NOTTE_200));
}

// The kit's widgets drawn by the sheet, by class: a class is one kind of widget wherever it is.
QString regoleKit()
{
    // In a type selector Qt writes the :: of a namespace as --, and compares with the class name
    // in the meta-object: renaming the class or its namespace silently drops its rule. A tab has
    // 10 pixels of padding above and 8 below plus a 2 pixel border, transparent until the tab is
    // checked, so the text does not move when it becomes current.
    return conColori(QStringLiteral(
        // The confirmation panel, in the danger tone.
        "orvek--ui--PannelloConferma { background: @s05; border: 1px solid @s30;"
        " border-radius: 12px; }\n"
        "QLabel#titoloConferma { font-size: 14px; font-weight: 600; color: @s100; }\n"
        "QLabel#testoConferma { font-size: 14px; color: @c600; }\n"
        // A page's tabs over a thin line; the current one underlined in the accent colour.
        "orvek--ui--BarraSchede { border-bottom: 1px solid @c300; }\n"
        "orvek--ui--Scheda { background: transparent; border: none;"
        " border-bottom: 2px solid transparent; border-radius: 0; padding: 10px 16px 8px 16px;"
        " font-size: 14px; font-weight: 500; color: @c600; }\n"
        "orvek--ui--Scheda:hover { color: @n900; }\n"
        "orvek--ui--Scheda:checked { color: @n900; border-bottom-color: @k500; }\n"
        // The label that opens a row of chips.
        "QLabel#etichettaGruppoChip { font-size: 12px; font-weight: 600; color: @c500; }\n"));
}

// The radius of 4 is half the bar's 8 pixels, which rounds the thumb's ends. One handle rule
// serves both directions, hence a minimum both in height and in width.
QString regoleScorrimento()
{
    // Thin bars, concrete thumb on a transparent track.
    return QStringLiteral(
               "QScrollBar:vertical { background: transparent; width: 8px; margin: 0; }\n"
               "QScrollBar:horizontal { background: transparent; height: 8px; margin: 0; }\n"
               "QScrollBar::handle { background: %1; border-radius: 4px; min-height: 24px;"
               " min-width: 24px; }\n"
               "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }\n"
               "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }\n")
        .arg(css(CEMENTO_400));
}

} // namespace

// Runs before main() for an object at namespace scope, so it only stores the pointers and asks
// nothing of fonts or of the application.
RegoleStile::RegoleStile(const char* schermata, const char* regole)
{
    registrate().push_back({schermata, regole});
}

QPalette tavolozzaChiara()
{
    QPalette p;
    p.setColor(QPalette::Window, CEMENTO_200);
    p.setColor(QPalette::WindowText, NOTTE_900);
    p.setColor(QPalette::Base, BIANCO);
    p.setColor(QPalette::AlternateBase, CEMENTO_50);
    p.setColor(QPalette::Text, NOTTE_900);
    p.setColor(QPalette::PlaceholderText, CEMENTO_400);
    p.setColor(QPalette::Button, BIANCO);
    p.setColor(QPalette::ButtonText, NOTTE_900);
    p.setColor(QPalette::BrightText, BIANCO);
    p.setColor(QPalette::Highlight, CANTIERE_500);
    p.setColor(QPalette::HighlightedText, NOTTE_900);
    p.setColor(QPalette::ToolTipBase, NOTTE_900);
    p.setColor(QPalette::ToolTipText, BIANCO);
    p.setColor(QPalette::Link, INFO);
    p.setColor(QPalette::Light, BIANCO);
    p.setColor(QPalette::Midlight, CEMENTO_100);
    p.setColor(QPalette::Mid, CEMENTO_300);
    p.setColor(QPalette::Dark, CEMENTO_500);
    p.setColor(QPalette::Shadow, NOTTE_950);
    // Setting a role without a group writes it for every group, so the disabled colours must come
    // after the general ones or they would be overwritten.
    for (const auto ruolo : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, ruolo, CEMENTO_500);
    p.setColor(QPalette::Disabled, QPalette::Base, CEMENTO_100);
    return p;
}

// Builds the text anew at each call, from the palette constants and the rules registered so far.
QString foglioDiStile()
{
    return QStringLiteral(
               "QToolTip { background: %1; color: white; border: none; padding: 4px 8px; }\n")
               .arg(css(NOTTE_900)) +
           regolePulsanti() + regoleBadge() + regoleCampi() + regoleRiquadri() + regoleKit() +
           regoleScorrimento() + regoleSchermate();
}

// The application takes ownership of the style, which still draws whatever the sheet leaves alone.
// Setting the sheet replaces the application's previous one as a whole.
void applicaAspetto(QApplication& applicazione)
{
    applicazione.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    applicazione.setPalette(tavolozzaChiara());
    applicazione.setStyleSheet(foglioDiStile());
    installaAnelloFuoco(applicazione);
}

} // namespace orvek::ui
