#pragma once

#include "demo/trasporto_demo.h"
#include "modules/preventivi/data/proiezioni.h"
#include "modules/preventivi/domain/calcolo.h"
#include "shared/lib/orologio.h"
#include "shared/nhost/query_client.h"
#include "shared/nhost/stato_rete.h"
#include "shared/nhost/tempo.h"
#include "shared/nhost/trasporto.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// Small quotes built by hand, and the demonstration dataset read through the data layer.
namespace orvek::test {

// The data layer answered by the demonstration backend on the dataset's day one (2026-06-15),
// with a query cache for the reads the exports share, for as long as the object lives.
class DatiDemo {
public:
    DatiDemo()
    {
        // The clock first: the dataset's dates are built from it.
        orologio::imposta([] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); });
        m_trasporto = std::make_shared<demo::TrasportoDemo>(std::chrono::milliseconds(0));
        m_client = std::make_unique<QueryClient>(std::make_shared<TempoReale>(),
                                                 std::make_shared<ReteSempreDisponibile>());
        impostaTrasporto(m_trasporto);
        impostaQueryClient(m_client.get());
    }
    ~DatiDemo()
    {
        impostaQueryClient(nullptr);
        m_client.reset();
        impostaTrasporto(nullptr);
        orologio::imposta({});
    }
    DatiDemo(const DatiDemo&) = delete;
    DatiDemo& operator=(const DatiDemo&) = delete;

    demo::StoreDemo& store() { return m_trasporto->statoDemo(); }
    QueryClient& client() { return *m_client; }

private:
    std::shared_ptr<demo::TrasportoDemo> m_trasporto;
    std::unique_ptr<QueryClient> m_client;
};

// An item whose amount is quantity × material cost: no labour, no markup.
inline preventivi::VoceDettaglio voce(const QString& descrizione, UnitaMisura unita,
                                      double quantita, double materiale,
                                      std::optional<QString> note = std::nullopt)
{
    preventivi::VoceDettaglio v;
    v.descrizione = descrizione;
    v.unita_misura = unita;
    v.quantita = quantita;
    v.costo_unitario_materiale = materiale;
    v.ricarico_percentuale = 0;
    v.note = std::move(note);
    return v;
}

// A complete quote with one item, every optional part present.
inline preventivi::PreventivoDettaglio preventivoDiProva()
{
    preventivi::PreventivoDettaglio p;
    p.id = QStringLiteral("pre-prova");
    p.numero = QStringLiteral("PREV/2026/0008");
    p.oggetto = QStringLiteral("Ampliamento deposito");
    p.data_emissione = QStringLiteral("2026-06-12");
    p.data_validita = QStringLiteral("2026-07-12");
    p.costo_orario_manodopera = 35;
    p.aliquota_iva = 22;
    p.condizioni_pagamento = QStringLiteral("Bonifico a 30 giorni.");
    p.cliente.ragione_sociale = QStringLiteral("Edilnord Costruzioni S.p.A.");
    p.cliente.partita_iva = QStringLiteral("02197640174");
    p.cliente.indirizzo = QStringLiteral("Via dell'Industria 8");
    p.cliente.citta = QStringLiteral("Rovato");
    p.cliente.provincia = QStringLiteral("BS");
    p.cliente.email = QStringLiteral("ufficio@edilnord.it");
    p.cliente.telefono = QStringLiteral("030 7721560");
    Cantiere cantiere;
    cantiere.codice = QStringLiteral("C-2026-04");
    cantiere.denominazione = QStringLiteral("Deposito Rovato");
    p.cantiere = cantiere;
    p.voci = {voce(QStringLiteral("Muratura in blocchi"), UnitaMisura::Mq, 10, 50)};
    return p;
}

inline preventivi::TotaliPreventivo totaliDi(const preventivi::PreventivoDettaglio& p)
{
    return preventivi::calcolaTotali(preventivi::vociCalcolabili(p.voci),
                                     preventivi::parametriPreventivo(p));
}

using ModificaPreventivo = std::function<void(preventivi::PreventivoDettaglio&)>;

// Whether one line of `testo` holds all `parti`, in this order.
inline bool rigaCon(const QString& testo, const QStringList& parti)
{
    QStringList escluse;
    for (const QString& parte : parti)
        escluse.append(QRegularExpression::escape(parte));
    const QRegularExpression forma(escluse.join(QStringLiteral(".*")));
    for (const QString& riga : testo.split(QLatin1Char('\n'))) {
        if (forma.match(riga).hasMatch())
            return true;
    }
    return false;
}

// When ORVEK_PDF_CARTELLA names a folder, the rendered documents are left there to be looked at.
inline void conserva(const QString& nome, const QByteArray& pdf)
{
    const QString cartella = qEnvironmentVariable("ORVEK_PDF_CARTELLA");
    if (cartella.isEmpty())
        return;
    QFile file(QDir(cartella).filePath(nome));
    if (file.open(QIODevice::WriteOnly))
        file.write(pdf);
}

} // namespace orvek::test

Q_DECLARE_METATYPE(orvek::test::ModificaPreventivo)
