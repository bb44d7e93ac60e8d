/*
 * Adds an empty state to QDateEdit, which by itself always holds a date, and wraps the editor in a
 * labelled field. The editor's minimum date is reserved to mean empty: it shows as the special
 * value text, reads back from iso as an empty text, and is what impostaIso sets for input it can't
 * use. Key presses, the calendar's opening and the text colour ask vuota whether that date is in
 * place.
 */
#include "modules/preventivi/ui/contratti/campo_data.h"

#include "shared/lib/orologio.h"
#include "shared/ui/palette.h"
#include "shared/ui/simboli.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace orvek::preventivi {

namespace {

// No contract is planned before this day: it stands for "no date".
const QDate NESSUNA_DATA(1900, 1, 1);
constexpr int LATO_ICONA = 16;

QString foglioEditor()
{
    return QStringLiteral("QDateEdit { background: white; color: %1; border: 1px solid %2;"
                          " border-radius: 8px; padding: 0 12px; font-size: 14px; }\n"
                          "QDateEdit:focus { border: 2px solid %3; }\n"
                          "QDateEdit[invalido=\"true\"] { border: 1px solid %4; }\n"
                          "QDateEdit:disabled { background: %5; color: %6; }\n"
                          "QDateEdit::drop-down { border: none; width: 32px; }\n"
                          "QDateEdit::down-arrow { image: none; }\n")
        .arg(ui::NOTTE_900.name(), ui::CEMENTO_300.name(), ui::CANTIERE_500.name(),
             ui::SCADUTO.name(), ui::CEMENTO_100.name(), ui::CEMENTO_500.name());
}

} // namespace

EditorData::EditorData(QWidget* genitore) : QDateEdit(genitore)
{
    setObjectName(QStringLiteral("editorData"));
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // Qt shows the special value text when the value equals the minimum, so the minimum and the
    // reserved date must stay the same.
    setMinimumDate(NESSUNA_DATA);
    setSpecialValueText(QStringLiteral("gg/mm/aaaa"));
    // Needed before calendarWidget() below, which returns null without the popup.
    setCalendarPopup(true);
    setFixedHeight(40);
    setStyleSheet(foglioEditor());
    // The calendar of an empty field opens on the current month, not on the placeholder's.
    calendarWidget()->installEventFilter(this);
    connect(this, &QDateEdit::dateChanged, this, &EditorData::aggiornaSegnaposto);
    impostaIso(QString());
}

bool EditorData::vuota() const
{
    return date() == NESSUNA_DATA;
}

QString EditorData::iso() const
{
    return vuota() ? QString() : date().toString(Qt::ISODate);
}

void EditorData::impostaIso(const QString& iso)
{
    const QDate giorno = QDate::fromString(iso, Qt::ISODate);
    // A day up to 1 January 1900 counts as empty, like a text that can't be read: "1899-12-31"
    // empties the field, "1900-01-02" is the earliest date kept.
    setDate(giorno.isValid() && giorno > NESSUNA_DATA ? giorno : NESSUNA_DATA);
    // setDate emits nothing when the date is unchanged, so the colour is refreshed here too.
    aggiornaSegnaposto();
}

void EditorData::aggiornaSegnaposto()
{
    QPalette p = lineEdit()->palette();
    p.setColor(QPalette::Text, vuota() ? ui::CEMENTO_400 : ui::NOTTE_900);
    lineEdit()->setPalette(p);
}

void EditorData::keyPressEvent(QKeyEvent* evento)
{
    const bool cancella = evento->key() == Qt::Key_Delete || evento->key() == Qt::Key_Backspace;
    // With part of the text selected, or none, the key goes on to the base class and edits the
    // date as usual.
    if (cancella && (vuota() || lineEdit()->selectedText() == lineEdit()->text())) {
        impostaIso(QString());
        evento->accept();
        return;
    }
    // A digit typed over the placeholder: today replaces the reserved date first, then the day is
    // selected so that the base class puts the digit there. If today is 15/12/2026, a 3 starts the
    // day over and 12/2026 stands.
    if (vuota() && !evento->text().isEmpty() && evento->text().at(0).isDigit()) {
        setDate(orologio::adesso().date());
        setCurrentSectionIndex(0);
        setSelectedSection(sectionAt(0));
    }
    QDateEdit::keyPressEvent(evento);
}

bool EditorData::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == calendarWidget() && evento->type() == QEvent::Show && vuota()) {
        const QDate oggi = orologio::adesso().date();
        // Turns the page shown and leaves the field's date alone, so the field still counts as
        // empty.
        calendarWidget()->setCurrentPage(oggi.year(), oggi.month());
    }
    return QDateEdit::eventFilter(oggetto, evento);
}

void EditorData::paintEvent(QPaintEvent* evento)
{
    QDateEdit::paintEvent(evento);
    // The stylesheet hides the native arrow: a calendar stands in its place.
    QPainter pittore(this);
    const QColor colore = isEnabled() ? ui::CEMENTO_500 : ui::CEMENTO_400;
    // At a size of 200 by 40 the icon starts at x 172 and y 12, inside the stylesheet's 32-pixel
    // drop-down area.
    pittore.drawPixmap(
        width() - 12 - LATO_ICONA, (height() - LATO_ICONA) / 2,
        ui::pixmapSimbolo(ui::Simbolo::Calendario, colore, LATO_ICONA, devicePixelRatioF()));
}

// The base is built before m_campo, so controllo() can be asked here; the cast holds as long as it
// returns the editor just passed in.
CampoData::CampoData(const QString& etichetta, QWidget* genitore)
    : ui::Campo(etichetta, new EditorData, genitore), m_campo(static_cast<EditorData*>(controllo()))
{}

} // namespace orvek::preventivi
