#include "shared/ui/stile.h"

#include "shared/ui/badge.h"
#include "shared/ui/fuoco.h"
#include "shared/ui/palette.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStringList>
#include <QStyleFactory>
#include <QTableView>

#include <utility>

namespace orvek::ui {

namespace {

QString css(const QColor& colore)
{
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
    return css(conOpacita(colore, colore.alphaF() * 0.5));
}

// The palette's names in the screens' rules: @n900 is notte-900, @c600 cemento-600, @k500
// cantiere-500, @s100 the expired red, @s05 and @s30 that red at 5 % and 30 %, @mono the
// system's fixed-width family. Longest names first, so that none is replaced inside another.
QString conColori(QString regole)
{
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

QString regoleSchermate()
{
    // Each screen's widgets by object name. The names are unique in the program: a rule here
    // must not reach a widget of another screen (the widgets are often styled before they are
    // placed in their screen, so a rule cannot count on the screen around them).

    // The sign-in page and the sidebar, on the dark background.
    const QString accesso =
        QStringLiteral("QLabel#titoloLogin { color: #ffffff; font-size: 30px; font-weight: 700;"
                       " letter-spacing: 2px; }\n"
                       "QLabel#sloganLogin { color: @n300; font-size: 14px; }\n"
                       "QLabel#titoloDemo { color: @k500; font-size: 11px; font-weight: 700;"
                       " letter-spacing: 1px; }\n"
                       "QLabel#spiegazioneDemo { color: @n300; font-size: 13px; }\n"
                       "QLabel#testoAvvisoSessione { color: @n900; font-size: 13px; }\n");
    const QString barra =
        QStringLiteral("QLabel#nomeProdotto { color: #ffffff; font-size: 18px; font-weight: 700;"
                       " letter-spacing: 1px; }\n"
                       "QFrame#separatoreSidebar { background: @n800; }\n"
                       "QLabel#nomeUtente { color: @n100; font-size: 14px; font-weight: 600; }\n"
                       "QLabel#ruoloUtente { color: @n300; font-size: 12px; }\n");
    // The router's error screen and the reserved-section card.
    const QString sistema =
        QStringLiteral("QLabel#titoloErrore { font-size: 24px; font-weight: 700;"
                       " color: @n900; }\n"
                       "QLabel#dettaglioErrore { font-size: 15px; font-style:"
                       " italic; color: @c600; }\n") +
        QStringLiteral(
            "QFrame#quadratoRiservata { background: @c200; border-radius: 8px; }\n"
            "QLabel#titoloRiservata { font-size: 18px; font-weight: 600; color: @n900; }\n"
            "QLabel#testoRiservata { font-size: 14px; color: @n700; }\n"
            "QLabel#suggerimentoRiservata { font-size: 14px; color: @c600; }\n");
    const QString avviso = QStringLiteral(
        "QLabel#testoAvviso { color: @n900; font-size: 14px; }\n"
        "QToolButton#dettagliAvviso { border: none; background: transparent; padding: 0;"
        " font-size: 12px; text-decoration: underline; color: @c600; }\n"
        "QLabel#dettaglioAvviso { font-size: 12px; font-family: monospace; color: @c600; }\n");
    const QString editor = QStringLiteral(
        "QPushButton#tornaAiPreventivi { border: none; background: transparent; padding: 0;"
        " color: @c600; font-size: 14px; text-align: left; }\n"
        "QPushButton#tornaAiPreventivi:hover { color: @n900; }\n"
        "QPushButton#tornaAiPreventivi:focus { color: @n900; text-decoration: underline; }\n"
        "QLabel#numeroPreventivo { font-family: \"@mono\"; font-size: 24px; font-weight: 600;"
        " color: @n900; }\n"
        "QLabel#oggettoPreventivo { font-size: 14px; color: @c600; }\n"
        "QLabel#ultimaModificaPreventivo { font-size: 12px; color: @c500; }\n"
        "QLabel#motivo, QLabel#testoPronto { font-size: 14px; color: @n800; }\n"
        "QLabel#puntoMotivo { font-size: 14px; font-weight: 700; color: @k500; }\n"
        "QLabel#nomeCommittente { font-size: 14px; font-weight: 600; color: @n900; }\n"
        "QLabel#pivaCommittente { font-family: \"@mono\"; font-size: 12px; color: @c600; }\n"
        "QLabel#indirizzoCommittente, QLabel#cittaCommittente, QLabel#contattiCommittente"
        " { font-size: 13px; color: @c600; }\n"
        "QLabel#etichettaCantiere { font-size: 12px; font-weight: 500; color: @c500; }\n"
        "QLabel#cantiereCommittente { font-size: 13px; color: @n900; }\n"
        "QFrame#separatore { border: none; background: @c200; min-height: 1px;"
        " max-height: 1px; }\n"
        "QFrame#separatorePesante { border: none; background: @n900; min-height: 2px;"
        " max-height: 2px; }\n"
        "QLabel#etichettaParametro { font-size: 14px; color: @n800; }\n"
        "QLabel#suffissoParametro { font-size: 13px; color: @c500; }\n"
        "QLineEdit#campoParametro { padding: 0 8px; }\n"
        "QLabel#etichettaTotale, QLabel#valoreTotale { font-size: 14px; color: @c600; }\n"
        "QWidget[enfasi=\"true\"] > QLabel#etichettaTotale,"
        " QWidget[enfasi=\"true\"] > QLabel#valoreTotale { font-weight: 600; color: @n900; }\n"
        "QWidget[finale=\"true\"] > QLabel#etichettaTotale { font-size: 16px; font-weight: 700;"
        " color: @n900; }\n"
        "QWidget[finale=\"true\"] > QLabel#valoreTotale { font-size: 20px; font-weight: 700;"
        " color: @n900; }\n"
        "QLabel#notaTotali { font-size: 12px; color: @c500; }\n"
        "QFrame#boxMargine { background: @n900; border: none; border-radius: 8px; }\n"
        "QLabel#etichettaMargine { font-size: 13px; font-weight: 500; color: @n200; }\n"
        "QLabel#valoreMargine { font-size: 18px; font-weight: 700; color: @k500; }\n"
        "QLabel#percentualeMargine { font-size: 12px; color: @n300; }\n"
        "QLabel#etichettaDocumento { font-size: 14px; color: @c600; }\n"
        "QLabel#valoreDocumento { font-size: 14px; font-weight: 500; color: @n900; }\n"
        "QLabel#condizioniPagamento { font-size: 13px; color: @c600; }\n");
    const QString contratto =
        QStringLiteral("QLabel#imponibileProposto { font-size: 14px; color: @c600; }\n");
    const QString gruppo =
        QStringLiteral(
            "QLabel#titoloGruppo { font-size: 14px; font-weight: 600; color: @n900; }\n"
            "QLabel#notaGruppo { font-size: 12px; color: @c600; }\n"
            "QPushButton#sceltaEsistente { border: none; background: transparent; padding: 0;"
            " font-size: 14px; font-weight: 500; color: @n700; text-decoration: underline;"
            " text-align: left; }\n"
            "QPushButton#sceltaEsistente:hover { color: @n900; }\n") +
        QStringLiteral("QFrame#gruppoModulo { background: @c50; border: 1px solid @c200;"
                       " border-radius: 12px; }\n");
    const QString dashboard = QStringLiteral(
        "QLabel#titoloSaluto { font-size: 24px; font-weight: 600; color: @n900; }\n"
        "QLabel#sottotitoloSaluto { font-size: 14px; color: @c600; }\n"
        "QLabel#etichettaKpi { font-size: 12px; font-weight: 500; color: @c600; }\n"
        "QLabel#valoreKpi { font-size: 26px; font-weight: 600; color: @n900; }\n"
        "QLabel#valoreKpi[allarme=\"true\"] { color: @s100; }\n"
        "QLabel#dettaglioKpi { font-size: 12px; color: @c500; }\n"
        "QLabel#titoloRiga { font-size: 14px; font-weight: 500; color: @n900; }\n"
        "QLabel#sottotitoloRiga, QLabel#statoCantiere, QLabel#fineCantiere, "
        "QLabel#puntoSeparatore"
        " { font-size: 12px; color: @c500; }\n"
        "QLabel#codiceCantiere { font-family: \"@mono\"; font-size: 12px; color: @c600; }\n"
        "QLabel#ritardoCantiere { font-size: 12px; font-weight: 500; color: @s100; }\n"
        "QLabel#percentualeCantiere { font-size: 12px; font-weight: 600; color: @n900; }\n"
        "QLabel#numeroOfferta { font-family: \"@mono\"; font-size: 13px; font-weight: 600;"
        " color: @n900; }\n"
        "QLabel#importoPreventivo { font-size: 14px; font-weight: 600; color: @n900; }\n"
        "QLabel#validitaPreventivo { font-size: 12px; color: @c500; }\n"
        "QLabel#validitaPreventivo[scaduta=\"true\"] { color: @s100; }\n");
    // The site page, its board and the work-item dialog.
    const QString cantiere = QStringLiteral(
        "QPushButton#tornaAiCantieri { border: none; background: transparent; padding: 0;"
        " color: @c600; font-size: 14px; text-align: left; }\n"
        "QPushButton#tornaAiCantieri:hover { color: @n900; }\n"
        "QPushButton#tornaAiCantieri:focus { color: @n900; text-decoration: underline; }\n"
        "QLabel#codiceDettaglioCantiere { font-family: \"@mono\"; font-size: 12px; color: @c500; "
        "}\n"
        "QLabel#nomeCantiere { font-size: 24px; font-weight: 600; color: @n900; }\n"
        "QLabel#committenteCantiere { font-size: 14px; color: @c600; }\n"
        "QLabel#etichettaFiguraCantiere { font-size: 12px; font-weight: 500; color: @c600; }\n"
        "QLabel#valoreFiguraCantiere { font-size: 24px; font-weight: 600; color: @n900; }\n"
        "QLabel#valoreFiguraCantiere[allarme=\"true\"] { color: @s100; }\n"
        "QLabel#dettaglioFiguraCantiere { font-size: 12px; color: @c500; }\n"
        "QFrame#avvisoSpostamento { background: @k50; border: 1px solid @k500a40;"
        " border-radius: 12px; }\n"
        "QLabel#testoAvvisoSpostamento { font-size: 14px; color: @n900; }\n"
        "QLabel#etichettaColonnaBoard { font-size: 12px; font-weight: 600; color: @n800; }\n"
        "QLabel#conteggioColonnaBoard { font-size: 12px; font-weight: 500; color: @c500; }\n"
        "QPushButton#apriInserimentoRapido { border: 1px dashed @c300; color: @c600; }\n"
        "QPushButton#apriInserimentoRapido:hover { border-color: @k500; color: @n900; }\n"
        "QLabel#bloccoAssegnazione { font-size: 13px; font-weight: 500; color: @s100; }\n");
    // The site's journal and its team panel.
    const QString giornale = QStringLiteral(
        "QLabel#introGiornale, QLabel#introSquadra { font-size: 14px; color: @c600; }\n"
        "QLabel#dataVoceGiornale { font-size: 15px; font-weight: 600; color: @n900; }\n"
        "QLabel#figuraVoceGiornale { font-size: 12px; color: @c600; }\n"
        "QLabel#descrizioneVoceGiornale { font-size: 14px; color: @n800; }\n"
        "QLabel#paragrafoVoceGiornale { font-size: 14px; color: @n800; }\n"
        "QLabel#erroreFotoGiornale { font-size: 12px; color: @s100; }\n"
        "QLabel#testoAccessoCantiere { font-size: 14px; font-weight: 600; color: @n900; }\n"
        "QLabel#motivoAccessoCantiere { font-size: 13px; color: @n800; }\n"
        "QLabel#nomeMembroSquadra, QLabel#nomePersonaConformita"
        " { font-size: 14px; font-weight: 600; color: @n900; }\n"
        "QLabel#dettaglioMembroSquadra, QLabel#ruoliPersonaConformita"
        " { font-size: 12px; color: @c600; }\n"
        "QLabel#voceChecklist { font-size: 13px; color: @n800; }\n"
        "QLabel#notaSquadra { font-size: 13px; color: @c500; }\n"
        "QPushButton#vaiAnagrafica { border: none; background: transparent; padding: 0;"
        " font-size: 12px; font-weight: 500; color: @n700; text-decoration: underline; }\n"
        "QPushButton#vaiAnagrafica:hover { color: @n900; }\n");
    return conColori(accesso + barra + sistema + avviso + editor + contratto + gruppo + dashboard +
                     cantiere + giornale);
}

struct Variante {
    const char* nome;
    QColor sfondo, testo, bordo, sfondoSopra, testoSopra, sfondoPremuto;
};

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
    QString regole =
        QStringLiteral("QPushButton[variante] { border-radius: 8px; border: 1px solid transparent;"
                       " font-weight: 500; }\n"
                       "QPushButton[variante=\"primario\"] { font-weight: 600; }\n"
                       "QPushButton[dimensione=\"sm\"] { padding: 0 12px; font-size: 14px; }\n"
                       "QPushButton[dimensione=\"md\"] { padding: 0 16px; font-size: 14px; }\n"
                       "QPushButton[dimensione=\"lg\"] { padding: 0 24px; font-size: 16px; }\n");
    for (const auto& v : varianti) {
        const QString sel =
            QStringLiteral("QPushButton[variante=\"%1\"]").arg(QLatin1String(v.nome));
        regole += QStringLiteral("%1 { background: %2; color: %3; border-color: %4; }\n")
                      .arg(sel, css(v.sfondo), css(v.testo), css(v.bordo));
        regole += QStringLiteral("%1:hover { background: %2; color: %3; }\n")
                      .arg(sel, css(v.sfondoSopra), css(v.testoSopra));
        regole += QStringLiteral("%1:pressed { background: %2; }\n").arg(sel, css(v.sfondoPremuto));
        const QString spento = QStringLiteral("{ background: %1; color: %2; border-color: %3; }\n")
                                   .arg(mezzo(v.sfondo), mezzo(v.testo), mezzo(v.bordo));
        regole += sel + QStringLiteral(":disabled ") + spento;
        regole += sel + QStringLiteral("[inCaricamento=\"true\"] ") + spento;
    }
    // No focus rule: the focus ring is drawn outside the button (fuoco.h).
    return regole;
}

QString regoleBadge()
{
    QString regole = QStringLiteral(
        "QLabel[tono] { border-radius: 10px; padding: 0 8px; font-size: 12px; font-weight: 500;"
        " min-height: 20px; max-height: 20px; }\n");
    for (const TonoBadge tono : TUTTI_I_TONI) {
        const ColoriBadge colori = coloriBadge(tono);
        regole += QStringLiteral("QLabel[tono=\"%1\"] { background: %2; color: %3; }\n")
                      .arg(nomeTono(tono), css(colori.sfondo), css(colori.testo));
    }
    return regole;
}

QString regoleCampi()
{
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
    for (const auto ruolo : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, ruolo, CEMENTO_500);
    p.setColor(QPalette::Disabled, QPalette::Base, CEMENTO_100);
    return p;
}

// The personnel screens: the document dialog's preview and drop zone, its evaluation strip and
// its attachment row.
QString regolePersonale()
{
    return conColori(
        QStringLiteral(
            "QFrame#zonaAnteprima { background: @c50; border: 2px dashed @c300;"
            " border-radius: 12px; }\n"
            "QFrame#zonaAnteprima[trascinamento=\"true\"] { background: @k050;"
            " border: 3px solid @k500; }\n"
            "QLabel#titoloAnteprima { font-size: 11px; font-weight: 600; color: @c500; }\n"
            "QLabel#anteprimaVuota { font-size: 13px; color: @c500; }\n"
            "QWidget#strisciaValutazione { background: @c50; border: 1px solid @c200;"
            " border-radius: 8px; }\n"
            "QLabel#testoStriscia { font-size: 13px; color: @n900; }\n"
            "QLabel#avvisoStriscia { font-size: 13px; font-weight: 600; color: @s100; }\n"
            "QLabel#etichettaAllegato { font-size: 14px; font-weight: 500; color: @n800; }\n"
            "QLabel#nomeFileAllegato { font-size: 13px; color: @c600; }\n"
            "QLabel#ultimaModificaDocumento { font-size: 12px; color: @c500; }\n")
            .replace(QLatin1String("@k050"), css(CANTIERE_50)));
}

QString foglioDiStile()
{
    return QStringLiteral(
               "QToolTip { background: %1; color: white; border: none; padding: 4px 8px; }\n")
               .arg(css(NOTTE_900)) +
           regolePulsanti() + regoleBadge() + regoleCampi() + regoleRiquadri() + regoleKit() +
           regoleScorrimento() + regoleSchermate() + regolePersonale();
}

void applicaAspettoVoci(QTableView* tabella)
{
    // On the table itself: a header styled from the application's sheet loses the font its
    // table gives it (upper case, semibold).
    tabella->setStyleSheet(conColori(
        QStringLiteral("QTableView { border: none; background: #ffffff; }\n"
                       "QHeaderView::section { background: #ffffff; color: @c500; border: none;"
                       " border-bottom: 1px solid @c300; padding: 8px 8px; }\n")));
}

void applicaAspetto(QApplication& applicazione)
{
    applicazione.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    applicazione.setPalette(tavolozzaChiara());
    applicazione.setStyleSheet(foglioDiStile());
    installaAnelloFuoco(applicazione);
}

} // namespace orvek::ui
