#pragma once

#include "shared/lib/conversioni.h"
#include "shared/ui/campo.h"

#include <QCalendarWidget>
#include <QDate>
#include <QPointer>

namespace orvek::ui {

using orvek::MESSAGGIO_DATA_NON_VALIDA;

// The one date field of the screens: a date typed as gg/mm/aaaa or picked from a calendar, that
// may also be left empty. A typed day that does not exist stays as typed, for the form to refuse
// with MESSAGGIO_DATA_NON_VALIDA; typing again clears the field's error.
class InputData : public Input {
    Q_OBJECT

public:
    explicit InputData(const QString& etichetta, QWidget* genitore = nullptr);

    // YYYY-MM-DD; empty when the field is; the text as it stands when it is no date.
    QString iso() const;
    // Shows a YYYY-MM-DD date, or empties the field.
    void impostaIso(const QString& iso);
    // Empty or a real day.
    bool valida() const;

    // The calendar that opens from the field's icon, while it is open.
    QCalendarWidget* calendario() const { return m_calendario; }
    void apriCalendario();

private:
    // The day the text names, when it names one.
    QDate giorno() const;
    void normalizza();

    QPointer<QCalendarWidget> m_calendario;
};

} // namespace orvek::ui
