#pragma once

#include "modules/dashboard/ui/riepilogo_dashboard.h"

#include <QFrame>
#include <QList>

class QGridLayout;

namespace orvek::ui {
class VistaSimbolo;
}

namespace orvek::dashboard {

// One key figure: icon and label, the value large below, the detail at the bottom. The
// texts are the labels "etichettaKpi", "valoreKpi" and "dettaglioKpi".
class TesseraKpi : public QFrame {
    Q_OBJECT

public:
    explicit TesseraKpi(const Kpi& kpi, QWidget* genitore = nullptr);

    bool allarme() const { return m_allarme; }
    const ui::VistaSimbolo* icona() const { return m_icona; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_allarme;
    ui::VistaSimbolo* m_icona;
};

// The key figures in equal columns: all in one row when each tile still has room for its
// longest value, else two per row, else one.
class SommarioKpi : public QWidget {
    Q_OBJECT

public:
    explicit SommarioKpi(const QList<Kpi>& kpi, QWidget* genitore = nullptr);

    const QList<TesseraKpi*>& tessere() const { return m_tessere; }
    int colonne() const { return m_colonne; }

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    int colonnePer(int larghezza) const;
    void disponi(int colonne);

    QGridLayout* m_griglia;
    QList<TesseraKpi*> m_tessere;
    int m_colonne = 0;
};

} // namespace orvek::dashboard
