#pragma once

#include "modules/cantieri/ui/dialogo/modale_cantiere.h"
#include "modules/cantieri/ui/elenco/cantieri_page.h"
#include "shared/nhost/trasporto.h"
#include "shared/ui/campo.h"
#include "support/banco_schermate.h"

#include <QComboBox>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotimer.h>

#include <chrono>
#include <memory>
#include <utility>

// The site list and the site dialog over the demonstration backend, behind a transport that
// records what was sent and can refuse an operation or hold its answer back.
namespace orvek::test {

// Opens when the test lets a held answer go.
class Cancello : public QObject {
    Q_OBJECT

Q_SIGNALS:
    void aperto(QString operazione);
};

class TrasportoCantieri final : public Trasporto {
public:
    explicit TrasportoCantieri(std::shared_ptr<Trasporto> dentro) : m_dentro(std::move(dentro)) {}

    qsizetype quante(const QString& operazione) const { return m_inviate.count(operazione); }
    // The variables of the last call to `operazione`.
    QJsonObject variabili(const QString& operazione) const { return m_variabili.value(operazione); }

    // The next call to `operazione` fails with `messaggio`.
    void rifiutaUnaVolta(const QString& operazione, const QString& messaggio)
    {
        m_rifiuti.insert(operazione, messaggio);
    }
    // Answers to `operazione` wait until rilascia().
    void trattieni(const QString& operazione) { m_trattenute.insert(operazione); }
    void rilascia(const QString& operazione)
    {
        m_trattenute.remove(operazione);
        Q_EMIT m_cancello.aperto(operazione);
    }

    QCoro::Task<QJsonObject> invia(QString operazione, QString documento,
                                   std::optional<QJsonObject> variabili) override
    {
        m_inviate.append(operazione);
        m_variabili.insert(operazione, variabili.value_or(QJsonObject{}));
        if (const auto rifiuto = m_rifiuti.constFind(operazione); rifiuto != m_rifiuti.cend()) {
            const QString messaggio = *rifiuto;
            m_rifiuti.erase(rifiuto);
            co_await QCoro::sleepFor(std::chrono::milliseconds(1));
            co_return QJsonObject{
                {QStringLiteral("errors"),
                 QJsonArray{QJsonObject{{QStringLiteral("message"), messaggio}}}}};
        }
        auto inoltro = m_dentro->invia(operazione, documento, variabili);
        QJsonObject risposta = co_await inoltro;
        // The answer is ready; it goes back once the test lets it.
        while (m_trattenute.contains(operazione))
            co_await qCoro(&m_cancello, &Cancello::aperto);
        co_return risposta;
    }

private:
    std::shared_ptr<Trasporto> m_dentro;
    QStringList m_inviate;
    QHash<QString, QJsonObject> m_variabili;
    QHash<QString, QString> m_rifiuti;
    QSet<QString> m_trattenute;
    Cancello m_cancello;
};

// Day one of the demonstration data, signed in with `ruolo`, behind the observing transport.
struct SchermataCantieri {
    BancoSchermate banco;
    std::shared_ptr<TrasportoCantieri> trasporto =
        std::make_shared<TrasportoCantieri>(orvek::trasporto());
    std::unique_ptr<cantieri::CantieriPage> pagina;
    // The window the dialog opens over when no page is open.
    std::unique_ptr<QWidget> finestra;

    explicit SchermataCantieri(Ruolo ruolo = Ruolo::Titolare)
    {
        impostaTrasporto(trasporto);
        banco.accedi(ruolo);
    }
    ~SchermataCantieri()
    {
        pagina.reset();
        finestra.reset();
        impostaTrasporto(nullptr);
    }

    // The width of the page area in a 1440 px window.
    cantieri::CantieriPage& apri(int larghezza = 1136, int altezza = 836)
    {
        pagina = std::make_unique<cantieri::CantieriPage>();
        pagina->resize(larghezza, altezza);
        pagina->show();
        return *pagina;
    }

    // The dialog over a bare window: a new site without id, else that site.
    cantieri::ModaleCantiere* apriDialogo(std::optional<QString> id)
    {
        if (!finestra) {
            finestra = std::make_unique<QWidget>();
            finestra->resize(1440, 900);
            finestra->show();
        }
        cantieri::apriModaleCantiere(finestra.get(), std::move(id));
        return finestra->findChild<cantieri::ModaleCantiere*>();
    }
};

// What the tests read and do in the dialog, by the fields' labels.
struct CampiDialogo {
    cantieri::ModaleCantiere* d;

    ui::Campo* campo(const QString& etichetta) const
    {
        for (auto* c : d->findChildren<ui::Campo*>()) {
            if (c->etichetta() == etichetta)
                return c;
        }
        return nullptr;
    }
    QLineEdit* linea(const QString& etichetta) const
    {
        auto* c = campo(etichetta);
        return c ? qobject_cast<QLineEdit*>(c->controllo()) : nullptr;
    }
    QComboBox* tendina(const QString& etichetta) const
    {
        auto* c = campo(etichetta);
        return c ? qobject_cast<QComboBox*>(c->controllo()) : nullptr;
    }
    // As the user types: the field emptied, then the keys one by one.
    void scrivi(const QString& etichetta, const QString& testo) const
    {
        auto* l = linea(etichetta);
        QVERIFY2(l, qPrintable(etichetta));
        l->setFocus();
        l->selectAll();
        QTest::keyClick(l, Qt::Key_Delete);
        QTest::keyClicks(l, testo);
    }
    void scegli(const QString& etichetta, const QString& valore) const
    {
        auto* t = tendina(etichetta);
        QVERIFY2(t, qPrintable(etichetta));
        t->setCurrentIndex(t->findData(valore));
    }
    QPushButton* salva() const
    {
        return d->findChild<QPushButton*>(QStringLiteral("salvaCantiere"));
    }
    // The personnel list is in the foreman's select.
    bool personaleLetto() const
    {
        return QTest::qWaitFor([this] {
            auto* t = tendina(QStringLiteral("Capocantiere responsabile"));
            return t && t->count() > 1;
        });
    }
};

} // namespace orvek::test
