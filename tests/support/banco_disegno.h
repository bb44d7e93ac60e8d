// For the benchmark programs that time a page from the answer of its read to the page drawn.
#pragma once

#include "shared/nhost/query_client.h"
#include "support/cronometro.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QTest>

#include <functional>

namespace orvek::test {

// The handle a page keeps of its read under `chiave`.
inline Sottoscrizione* sottoscrizioneDi(const QObject* pagina, const QStringList& chiave)
{
    for (auto* s : pagina->findChildren<Sottoscrizione*>(Qt::FindDirectChildrenOnly)) {
        if (s->chiave() == chiave)
            return s;
    }
    return nullptr;
}

// Lays out what is pending and paints the area now, as the next frame would.
inline void disegnaOra(QAbstractScrollArea* area)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    area->viewport()->repaint();
}

// The clock runs from the answer under `chiave` reaching the cache (a handle subscribed before
// the page's is told just before it) to the page drawn: `disegnato` runs after the page's own
// handler of the answer, draws, and says whether the page showed it.
class DallaRisposta {
public:
    template <typename F>
    DallaRisposta(QueryClient& client, const QStringList& chiave, F lettura) : m_chiave(chiave)
    {
        auto* primo = client.usa(&m_sentinella, chiave, std::move(lettura));
        QObject::connect(primo, &Sottoscrizione::cambiato, &m_sentinella, [this, primo] {
            if (primo->dati() && !m_cronometro.isValid())
                m_cronometro.start();
        });
    }

    // Made once the page exists; then waits for it and gives the milliseconds.
    double misura(const QObject* pagina, std::function<bool()> disegnato, const char* cosa)
    {
        QObject::connect(sottoscrizioneDi(pagina, m_chiave), &Sottoscrizione::cambiato,
                         &m_sentinella, [this, disegnato = std::move(disegnato)] {
                             if (m_cronometro.isValid() && m_ms < 0 && disegnato())
                                 m_ms = msDa(m_cronometro);
                         });
        if (!QTest::qWaitFor([this] { return m_ms >= 0; }, 60'000))
            qFatal("%s non è arrivato", cosa);
        return m_ms;
    }

private:
    QObject m_sentinella;
    QStringList m_chiave;
    QElapsedTimer m_cronometro;
    double m_ms = -1;
};

} // namespace orvek::test
