/*
 * Keeps the date purely as the text of the inherited field and parses it again at each question,
 * so text and date cannot disagree. A validator limits what can be typed, each edit updates the
 * error message, and finishing the edit rewrites a real day with two-digit day and month. The
 * calendar writes its choice into the same text. The two free functions apply the same validity
 * test to the date fields inside a form.
 */
#include "shared/ui/input_data.h"

#include "shared/lib/orologio.h"
#include "shared/ui/palette.h"
#include "shared/ui/simboli.h"

#include <QAction>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpressionValidator>

namespace orvek::ui {

namespace {

const QString FORMATO = QStringLiteral("dd/MM/yyyy");
// Day and month may be typed with one digit; the field shows them with two afterwards.
const QString FORMATO_LIBERO = QStringLiteral("d/M/yyyy");

} // namespace

InputData::InputData(const QString& etichetta, QWidget* genitore) : Input(etichetta, genitore)
{
    campo()->setPlaceholderText(QStringLiteral("gg/mm/aaaa"));
    campo()->setInputMethodHints(Qt::ImhDate);
    // Only the shape of a date can be typed; whether it is a real day is checked on creation.
    campo()->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,2}(/(\\d{0,2}(/\\d{0,4})?)?)?")), campo()));
    auto* apri = campo()->addAction(iconaSimbolo(Simbolo::Calendario, CEMENTO_500),
                                    QLineEdit::TrailingPosition);
    apri->setText(QStringLiteral("Scegli dal calendario"));
    apri->setToolTip(QStringLiteral("Scegli dal calendario"));
    connect(apri, &QAction::triggered, this, [this] { apriCalendario(); });
    // Each part of the pattern is optional, so a half-typed date is acceptable to the validator
    // and this signal fires for it too.
    connect(campo(), &QLineEdit::editingFinished, this, [this] { normalizza(); });
    // Said while typing, so that a half-typed date is never taken for one.
    connect(campo(), &QLineEdit::textEdited, this,
            [this] { impostaErrore(valida() ? QString() : MESSAGGIO_DATA_NON_VALIDA); });
}

QDate InputData::giorno() const
{
    return QDate::fromString(testo().trimmed(), FORMATO_LIBERO);
}

QString InputData::iso() const
{
    const QDate letto = giorno();
    return letto.isValid() ? letto.toString(Qt::ISODate) : QString();
}

bool InputData::valida() const
{
    return vuota() || giorno().isValid();
}

bool InputData::vuota() const
{
    return testo().trimmed().isEmpty();
}

void InputData::impostaIso(const QString& iso)
{
    // Anything that does not parse, such as 2023-02-30, empties the field just as an empty string
    // does.
    const QDate letto = QDate::fromString(iso, Qt::ISODate);
    impostaTesto(letto.isValid() ? letto.toString(FORMATO) : QString());
}

void InputData::normalizza()
{
    // 5/3/2024 becomes 05/03/2024, while an incomplete or impossible date stays as typed for the
    // user to correct.
    const QDate letto = giorno();
    if (letto.isValid() && testo() != letto.toString(FORMATO))
        impostaTesto(letto.toString(FORMATO));
}

void InputData::apriCalendario()
{
    // One calendar at a time: the guarded pointer turns null when the closed one is destroyed, and
    // only then can another be built.
    if (m_calendario)
        return;
    auto* calendario = new QCalendarWidget(this);
    calendario->setWindowFlag(Qt::Popup);
    calendario->setAttribute(Qt::WA_DeleteOnClose);
    calendario->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    calendario->setFirstDayOfWeek(Qt::Monday);
    calendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendario->setGridVisible(false);
    const QDate letto = giorno();
    calendario->setSelectedDate(letto.isValid() ? letto : orologio::adesso().date());
    const auto scegli = [this, calendario](QDate scelto) {
        impostaTesto(scelto.toString(FORMATO));
        // textEdited fires for the user's edits, not for text set by code, so an error left by
        // earlier typing must be cleared here.
        impostaErrore({});
        // WA_DeleteOnClose leaves the deletion to the event loop, so the calendar is not destroyed
        // while still emitting the signal that led here.
        calendario->close();
        campo()->setFocus();
    };
    connect(calendario, &QCalendarWidget::clicked, this, scegli);
    // Return on the keyboard arrives as activated, a single mouse click as clicked.
    connect(calendario, &QCalendarWidget::activated, this, scegli);
    calendario->adjustSize();
    // A popup is a top-level window, so its position must be in global coordinates.
    calendario->move(campo()->mapToGlobal(QPoint(0, campo()->height() + 4)));
    m_calendario = calendario;
    calendario->show();
    calendario->setFocus();
}

QList<InputData*> dateNonValide(const QWidget* modulo)
{
    QList<InputData*> trovate;
    for (auto* campo : modulo->findChildren<InputData*>()) {
        // isVisibleTo() ignores whether the form itself is on screen; fields hidden within it or
        // disabled do not hold it back.
        if (campo->isVisibleTo(modulo) && campo->isEnabled() && !campo->valida())
            trovate.append(campo);
    }
    return trovate;
}

bool dateValide(QWidget* modulo)
{
    const QList<InputData*> sbagliate = dateNonValide(modulo);
    for (auto* campo : sbagliate)
        campo->impostaErrore(MESSAGGIO_DATA_NON_VALIDA);
    if (!sbagliate.isEmpty())
        sbagliate.first()->campo()->setFocus(Qt::OtherFocusReason);
    return sbagliate.isEmpty();
}

} // namespace orvek::ui
