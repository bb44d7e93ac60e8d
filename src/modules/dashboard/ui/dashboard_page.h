#pragma once

#include "modules/dashboard/domain/riepilogo.h"
#include "shared/nhost/query_client.h"
#include "shared/ui/stati.h"

#include <QString>
#include <QWidget>

#include <optional>

class QBoxLayout;
class QLabel;
class QVBoxLayout;

namespace orvek::dashboard {

// The landing page: a greeting, then how the firm stands today (key figures, documents to
// renew, open sites and, for the roles that see money, the offers awaiting an answer), all
// from one read and judged against today's date at each drawing.
class DashboardPage : public QWidget {
    Q_OBJECT

public:
    // Page width from which the expiry and site cards stand side by side: a 1280 px window less
    // the sidebar and the page area's padding.
    static constexpr int LARGHEZZA_AFFIANCATE = 976;

    explicit DashboardPage(QWidget* genitore = nullptr);

    bool carteAffiancate() const;

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void disegna();
    void aggiornaSaluto();
    QWidget* regioni(const DatiDashboard& dati, const QString& oggi, bool vedeEconomia);
    void orientaCarte();

    Query<DatiDashboard>* m_query;
    QVBoxLayout* m_colonna;
    QLabel* m_saluto;
    QLabel* m_sottotitolo;
    QWidget* m_corpo = nullptr;
    QBoxLayout* m_carte = nullptr;

    std::optional<ui::RegioneLettura> m_lettura;
    // What the regions were last drawn from.
    const DatiDashboard* m_datiMostrati = nullptr;
    bool m_vedeEconomia = false;
    QString m_oggi;
};

} // namespace orvek::dashboard
