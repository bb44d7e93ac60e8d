/*
 * Holds the look of the editor's regions and the small helpers that build and clear them. The
 * rules select widgets by object name, so the names given to etichetta and set by separatore must
 * match the selectors here; renaming one side alone loses the styling. The rows of the totals also
 * depend on the enfasi and finale properties of the widget directly above their labels.
 */
#include "modules/preventivi/ui/editor/aspetto_editor.h"

#include "shared/ui/stile.h"

#include <QFrame>
#include <QLabel>
#include <QLayout>

namespace orvek::preventivi::editor {

namespace {

// The editor's regions: header, contract, customer, parameters, totals, document.
const ui::RegoleStile stile{
    "preventivi/editor",
    "QPushButton#tornaAiPreventivi { border: none; background: transparent; padding: 0; color: "
    "@c600; font-size: 14px; text-align: left; }\n"
    "QPushButton#tornaAiPreventivi:hover { color: @n900; }\n"
    "QPushButton#tornaAiPreventivi:focus { color: @n900; text-decoration: underline; }\n"
    "QLabel#numeroPreventivo { font-family: \"@mono\"; font-size: 24px; font-weight: 600; color: "
    "@n900; }\n"
    "QLabel#oggettoPreventivo { font-size: 14px; color: @c600; }\n"
    "QLabel#ultimaModificaPreventivo { font-size: 12px; color: @c500; }\n"
    "QLabel#motivo, QLabel#testoPronto { font-size: 14px; color: @n800; }\n"
    "QLabel#puntoMotivo { font-size: 14px; font-weight: 700; color: @k500; }\n"
    "QLabel#nomeCommittente { font-size: 14px; font-weight: 600; color: @n900; }\n"
    "QLabel#pivaCommittente { font-family: \"@mono\"; font-size: 12px; color: @c600; }\n"
    "QLabel#indirizzoCommittente, QLabel#cittaCommittente, QLabel#contattiCommittente { font-size: "
    "13px; color: @c600; }\n"
    "QLabel#etichettaCantiere { font-size: 12px; font-weight: 500; color: @c500; }\n"
    "QLabel#cantiereCommittente { font-size: 13px; color: @n900; }\n"
    "QFrame#separatore { border: none; background: @c200; min-height: 1px; max-height: 1px; }\n"
    "QFrame#separatorePesante { border: none; background: @n900; min-height: 2px; max-height: 2px; "
    "}\n"
    "QLabel#etichettaParametro { font-size: 14px; color: @n800; }\n"
    "QLabel#suffissoParametro { font-size: 13px; color: @c500; }\n"
    "QLineEdit#campoParametro { padding: 0 8px; }\n"
    "QLabel#etichettaTotale, QLabel#valoreTotale { font-size: 14px; color: @c600; }\n"
    "QWidget[enfasi=\"true\"] > QLabel#etichettaTotale, QWidget[enfasi=\"true\"] > "
    "QLabel#valoreTotale { font-weight: 600; color: @n900; }\n"
    "QWidget[finale=\"true\"] > QLabel#etichettaTotale { font-size: 16px; font-weight: 700; color: "
    "@n900; }\n"
    "QWidget[finale=\"true\"] > QLabel#valoreTotale { font-size: 20px; font-weight: 700; color: "
    "@n900; }\n"
    "QLabel#notaTotali { font-size: 12px; color: @c500; }\n"
    "QFrame#boxMargine { background: @n900; border: none; border-radius: 8px; }\n"
    "QLabel#etichettaMargine { font-size: 13px; font-weight: 500; color: @n200; }\n"
    "QLabel#valoreMargine { font-size: 18px; font-weight: 700; color: @k500; }\n"
    "QLabel#percentualeMargine { font-size: 12px; color: @n300; }\n"
    "QLabel#etichettaDocumento { font-size: 14px; color: @c600; }\n"
    "QLabel#valoreDocumento { font-size: 14px; font-weight: 500; color: @n900; }\n"
    "QLabel#condizioniPagamento { font-size: 13px; color: @c600; }\n"};

} // namespace

QLabel* etichetta(const QString& testo, const QString& nomeOggetto, QWidget* genitore)
{
    auto* label = new QLabel(testo, genitore);
    label->setObjectName(nomeOggetto);
    // Without this QLabel guesses the format, and a text typed as "<b>Rossi</b>" would lose its
    // tags and turn bold instead of showing as written.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QFrame* separatore(QWidget* genitore, bool pesante)
{
    auto* linea = new QFrame(genitore);
    linea->setObjectName(pesante ? QStringLiteral("separatorePesante")
                                 : QStringLiteral("separatore"));
    linea->setFrameShape(QFrame::NoFrame);
    // The same heights, 2 and 1, stand in the style rules as min-height and max-height: change
    // both together.
    linea->setFixedHeight(pesante ? 2 : 1);
    return linea;
}

// Empties the layout but keeps the layout itself, with its spacing and margins, ready to be filled
// again. Widgets are deleted at once, not on a later event, so it must not run from a signal of a
// widget it would delete.
void svuota(QLayout* layout)
{
    // takeAt hands the item over to the caller and moves the others up, so taking index 0
    // repeatedly reaches them all and ends with null on an empty layout.
    while (QLayoutItem* voce = layout->takeAt(0)) {
        // A layout item does not own its widget, so the widget needs a delete of its own. A nested
        // layout is itself the item: it is emptied first, then goes with the delete below, as a
        // plain spacer does.
        if (QWidget* w = voce->widget())
            delete w;
        else if (QLayout* interno = voce->layout())
            svuota(interno);
        delete voce;
    }
}

} // namespace orvek::preventivi::editor
