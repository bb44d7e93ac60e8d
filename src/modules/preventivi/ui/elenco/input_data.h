#pragma once

#include "shared/ui/campo.h"

#include <QCalendarWidget>
#include <QDate>
#include <QPointer>

namespace orvek::preventivi {

// A date typed as gg/mm/aaaa or picked from a calendar, that may also be left empty.
class InputData : public ui::Input {
    Q_OBJECT

public:
    explicit InputData(const QString& etichetta, QWidget* genitore = nullptr);

    // YYYY-MM-DD; empty when the field is; the text as it stands when it is no date.
    QString iso() const;
    // Shows a YYYY-MM-DD date, or empties the field.
    void impostaIso(const QString& iso);

    // The calendar that opens from the field's icon, while it is open.
    QCalendarWidget* calendario() const { return m_calendario; }
    void apriCalendario();

private:
    // The day the text names, when it names one.
    QDate giorno() const;
    void normalizza();

    QPointer<QCalendarWidget> m_calendario;
};

} // namespace orvek::preventivi
