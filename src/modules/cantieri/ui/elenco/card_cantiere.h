#pragma once

#include "modules/cantieri/data/proiezioni.h"
#include "modules/cantieri/domain/lavorazioni.h"
#include "shared/ui/badge.h"

#include <QAbstractButton>
#include <QString>

namespace orvek::ui {
class BarraAvanzamento;
}

namespace orvek::cantieri {

// What a card shows of a site, worked out once per drawing of the list.
struct VistaCardCantiere {
    QString id;
    QString codice;
    QString denominazione;
    // The customer, or "Committente non assegnato", then " · " and the town when there is one.
    QString committente;
    QString stato;
    ui::TonoBadge tonoStato = ui::TonoBadge::Neutro;
    // "{n} in ritardo", or empty.
    QString ritardo;
    QString lavorazioni;
    int percentuale = 0;
    bool inRitardo = false;
    // Three figures: label and value.
    QString etichette[3];
    QString valori[3];
};

// `vedeImporto`: the office roles see the contract amount, the others the foreman.
VistaCardCantiere vistaCardCantiere(const CantiereElenco& cantiere, const QString& oggiIso,
                                    bool vedeImporto);

// One site of the list, drawn by itself: a single button that opens the site's page, with an
// accessible progress bar inside.
class CardCantiere : public QAbstractButton {
    Q_OBJECT

public:
    explicit CardCantiere(VistaCardCantiere vista, QWidget* genitore = nullptr);

    const VistaCardCantiere& vista() const { return m_vista; }
    ui::BarraAvanzamento* barra() const { return m_barra; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    struct Geometria;
    Geometria geometria() const;

    VistaCardCantiere m_vista;
    ui::BarraAvanzamento* m_barra;
};

} // namespace orvek::cantieri
