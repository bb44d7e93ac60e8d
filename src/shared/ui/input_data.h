#pragma once

#include "shared/lib/conversioni.h"
#include "shared/ui/campo.h"

#include <QCalendarWidget>
#include <QDate>
#include <QPointer>

namespace orvek::ui {

using orvek::MESSAGGIO_DATA_NON_VALIDA;

// The one date field of the screens: a date typed as gg/mm/aaaa or picked from a calendar, that
// may also be left empty. While the text names no real day (half typed, 31/02, 29/02 of a common
// year) the field says so under itself and is invalid, and it holds no date: iso() is empty.
// Forms refuse to send such a field through dateValide() (Modal's primary action does it).
class InputData : public Input {
    Q_OBJECT

public:
    explicit InputData(const QString& etichetta, QWidget* genitore = nullptr);

    // YYYY-MM-DD of the day typed; empty when the field is empty or names no real day.
    QString iso() const;
    // Shows a YYYY-MM-DD date, or empties the field.
    void impostaIso(const QString& iso);
    // Empty or a real day.
    bool valida() const;
    // Nothing typed.
    bool vuota() const;

    // The calendar that opens from the field's icon, while it is open.
    QCalendarWidget* calendario() const { return m_calendario; }
    void apriCalendario();

private:
    // The day the text names, when it names one.
    QDate giorno() const;
    void normalizza();

    QPointer<QCalendarWidget> m_calendario;
};

// Every date field shown under `modulo` that names no real day shows MESSAGGIO_DATA_NON_VALIDA,
// and the first of them takes the focus. True when every one is a real day or empty: a form
// sends nothing before.
bool dateValide(QWidget* modulo);
// The date fields shown and enabled under `modulo` that name no real day, in creation order.
QList<InputData*> dateNonValide(const QWidget* modulo);

} // namespace orvek::ui
