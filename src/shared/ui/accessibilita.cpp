#include "shared/ui/accessibilita.h"

#include <QAccessibleWidget>
#include <QPushButton>

namespace orvek::ui {

namespace {

class AccessibileOccupato : public QAccessibleWidget {
public:
    AccessibileOccupato(QWidget* widget, QAccessible::Role ruolo)
        : QAccessibleWidget(widget, ruolo,
                            ruolo == QAccessible::Button ? QAccessibleActionInterface::pressAction()
                                                         : QString())
    {}

    QAccessible::State state() const override
    {
        QAccessible::State stato = QAccessibleWidget::state();
        stato.busy = widget()->property("occupato").toBool();
        return stato;
    }

    QString text(QAccessible::Text tipo) const override
    {
        QString testo = QAccessibleWidget::text(tipo);
        if (tipo == QAccessible::Name && testo.isEmpty())
            if (const auto* bottone = qobject_cast<const QPushButton*>(widget()))
                testo = bottone->text();
        return testo;
    }
};

QAccessibleInterface* fabbrica(const QString& classe, QObject* oggetto)
{
    if (!oggetto || !oggetto->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(oggetto);
    if (classe == QLatin1String("orvek::ui::Button"))
        return new AccessibileOccupato(widget, QAccessible::Button);
    if (classe == QLatin1String("orvek::ui::Scheletro"))
        return new AccessibileOccupato(widget, QAccessible::Animation);
    return nullptr;
}

} // namespace

void installaStatoOccupato()
{
    static const bool installata = [] {
        QAccessible::installFactory(fabbrica);
        return true;
    }();
    Q_UNUSED(installata);
}

} // namespace orvek::ui
