#pragma once

#include <QString>
#include <QWidget>

namespace orvek::preventivi {

// The page of one quote: state, subject and notes, parameters, items, totals, contract.
class PreventivoEditor : public QWidget {
    Q_OBJECT

public:
    explicit PreventivoEditor(const QString& id, QWidget* genitore = nullptr);
};

} // namespace orvek::preventivi
