#pragma once

#include "modules/anagrafica/ui/personale/anagrafica_page.h"
#include "shared/nhost/archivio.h"
#include "shared/nhost/trasporto.h"
#include "shared/ui/schede.h"
#include "support/banco_schermate.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <qcoro/qcorotimer.h>

#include <chrono>
#include <memory>
#include <optional>

// The personnel screens over the demonstration backend, with small fixtures of their own in
// place of the dataset's people and documents.
namespace orvek::test {

// The demonstration transport, except for the operations told to fail; records what was sent.
class TrasportoFiltrato final : public Trasporto {
public:
    explicit TrasportoFiltrato(Trasporto& base) : m_base(base) {}

    QSet<QString> rifiutate;
    QStringList inviate;
    // The variables of the last call of each operation.
    QHash<QString, QJsonObject> ultimeVariabili;

    QCoro::Task<QJsonObject> invia(QString operazione, QString documento,
                                   std::optional<QJsonObject> variabili) override
    {
        inviate << operazione;
        ultimeVariabili.insert(operazione, variabili.value_or(QJsonObject()));
        if (rifiutate.contains(operazione))
            co_return QJsonObject{
                {QStringLiteral("errors"),
                 QJsonArray{QJsonObject{
                     {QStringLiteral("message"),
                      QStringLiteral("Rifiutato dal server di prova: %1").arg(operazione)}}}}};
        auto risposta = m_base.invia(operazione, documento, variabili);
        co_return co_await risposta;
    }

private:
    Trasporto& m_base;
};

// The demonstration archive, recording the buckets and failing on request.
class ArchivioDiProva final : public Archivio {
public:
    std::shared_ptr<Archivio> base;
    QStringList bucket;
    std::optional<QString> erroreCarica;
    bool erroreUrl = false;
    // Uploads wait while it is true, as over a slow network.
    bool trattieni = false;

    QCoro::Task<FileArchiviato> carica(FileDaCaricare file, QString b) override
    {
        bucket << b;
        while (trattieni)
            co_await QCoro::sleepFor(std::chrono::milliseconds(2));
        if (erroreCarica)
            throw Errore(*erroreCarica);
        auto c = base->carica(std::move(file), b);
        co_return co_await c;
    }
    QCoro::Task<QUrl> url(QString id) override
    {
        if (erroreUrl)
            throw Errore(QStringLiteral("Indirizzo non disponibile."));
        auto u = base->url(std::move(id));
        co_return co_await u;
    }
    QCoro::Task<void> elimina(QString id) override
    {
        auto e = base->elimina(std::move(id));
        co_await e;
    }
    std::optional<FileDaCaricare> leggiInMemoria(const QUrl& indirizzo) const override
    {
        return base->leggiInMemoria(indirizzo);
    }
};

inline QJsonObject dipendente(const QString& id, const QString& nome, const QString& cognome,
                              QJsonObject altro = {})
{
    altro.insert(QStringLiteral("id"), id);
    altro.insert(QStringLiteral("nome"), nome);
    altro.insert(QStringLiteral("cognome"), cognome);
    altro.insert(QStringLiteral("attivo"), true);
    return altro;
}

inline QJsonObject subappaltatore(const QString& id, const QString& ragioneSociale,
                                  QJsonObject altro = {})
{
    altro.insert(QStringLiteral("id"), id);
    altro.insert(QStringLiteral("ragione_sociale"), ragioneSociale);
    altro.insert(QStringLiteral("attivo"), true);
    return altro;
}

// A document of an employee ("dip-…") or a subcontractor ("sub-…").
inline QJsonObject documento(const QString& id, const QString& intestatario, const QString& tipo,
                             const QString& scadenza, QJsonObject altro = {})
{
    const bool dip = intestatario.startsWith(u"dip");
    altro.insert(QStringLiteral("id"), id);
    altro.insert(QStringLiteral("tipo"), tipo);
    altro.insert(QStringLiteral("data_scadenza"), scadenza);
    altro.insert(QStringLiteral("dipendente_id"), dip ? QJsonValue(intestatario) : QJsonValue());
    altro.insert(QStringLiteral("subappaltatore_id"),
                 dip ? QJsonValue() : QJsonValue(intestatario));
    return altro;
}

// A screen bench whose store holds only what the test puts in it.
class BancoPersonale {
public:
    BancoPersonale()
        : filtro(std::make_shared<TrasportoFiltrato>(banco.trasporto())),
          archivio(std::make_shared<ArchivioDiProva>())
    {
        archivio->base = archivioAttivo();
        impostaTrasporto(filtro);
        impostaArchivio(archivio);
        banco.store().dipendenti.clear();
        banco.store().subappaltatori.clear();
        banco.store().documenti.clear();
    }

    QJsonObject* cerca(QList<QJsonObject>& elenco, const QString& id)
    {
        for (QJsonObject& o : elenco)
            if (o.value(u"id").toString() == id)
                return &o;
        return nullptr;
    }

    BancoSchermate banco;
    std::shared_ptr<TrasportoFiltrato> filtro;
    std::shared_ptr<ArchivioDiProva> archivio;
};

// Waits until the page shows the cards of the current answer.
inline bool schedePronte(anagrafica::AnagraficaPage& pagina)
{
    return QTest::qWaitFor([&pagina] {
        return pagina.schede()->scheda(0)->conteggio().has_value() &&
               pagina.findChild<QWidget*>(QStringLiteral("elencoDipendenti")) != nullptr;
    });
}

} // namespace orvek::test
