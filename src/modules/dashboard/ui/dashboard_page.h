#pragma once

#include "modules/dashboard/domain/riepilogo.h"
#include "shared/nhost/query_client.h"

#include <QString>
#include <QWidget>

#include <exception>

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

    // What the body was last drawn from, so that a signal that changes none of it (a
    // background read starting) leaves the rows, their focus and their hover alone.
    struct Firma {
        const void* dati = nullptr;
        std::exception_ptr errore;
        bool inCaricamento = false;
        bool vedeEconomia = false;
        QString oggi;

        friend bool operator==(const Firma&, const Firma&) = default;
    };
    Firma m_firma;
    bool m_disegnata = false;
};

} // namespace orvek::dashboard
