// The backend project's database against the program's own rules: the quote totals, the quote
// copy, the refusals and the deletions. Runs inside tests/backend/database.sh, which starts the
// server, applies the migrations and the seed, and leaves PGHOST, PGUSER and PGDATABASE set.
// Talks to the server through psql, so the suite needs no database driver.
#include "demo/dataset_demo.h"
#include "demo/gestori_demo.h"
#include "demo/store_demo.h"
#include "identificativi_seed.h"
#include "modules/preventivi/domain/calcolo.h"
#include "shared/lib/orologio.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <optional>

using namespace orvek;
using backend::uuidDi;

namespace {

const QChar SEPARATORE(0x1f);

struct Esito {
    bool riuscito = false;
    QString uscita;
    QString errori;
};

// Runs a script of statements in one session; stops at the first error.
Esito psql(const QString& sql)
{
    QProcess processo;
    processo.start(QStringLiteral("psql"),
                   {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"),
                    QStringLiteral("-t"), QStringLiteral("-F"), QString(SEPARATORE),
                    QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-f"),
                    QStringLiteral("-")});
    processo.write(sql.toUtf8());
    processo.closeWriteChannel();
    if (!processo.waitForFinished(120000))
        return {false, {}, QStringLiteral("psql non ha risposto")};
    return {processo.exitStatus() == QProcess::NormalExit && processo.exitCode() == 0,
            QString::fromUtf8(processo.readAllStandardOutput()).trimmed(),
            QString::fromUtf8(processo.readAllStandardError()).trimmed()};
}

QString interroga(const QString& sql)
{
    const Esito esito = psql(sql);
    if (!esito.riuscito)
        qFatal("psql: %s\n%s", qPrintable(esito.errori), qPrintable(sql));
    return esito.uscita;
}

QList<QStringList> righe(const QString& sql)
{
    QList<QStringList> risultato;
    const QString uscita = interroga(sql);
    if (uscita.isEmpty())
        return risultato;
    for (const QString& riga : uscita.split(QLatin1Char('\n')))
        risultato.append(riga.split(SEPARATORE));
    return risultato;
}

QString cent(double euro)
{
    return QString::number(euro, 'f', 2);
}

double numero(const QString& testo)
{
    bool ok = false;
    const double valore = testo.toDouble(&ok);
    if (!ok)
        qFatal("non è un numero: %s", qPrintable(testo));
    return valore;
}

// Every quote whose number starts with `prefisso`: its parameters, its items in display order
// (as the program receives them, decimal texts read as doubles) and the totals row of the view.
struct Confronto {
    QString numero;
    preventivi::TotaliPreventivo attesi;
    QStringList letti; // imponibile, totale, totale_costo_diretto, numero_voci
};

QList<Confronto> confronti(const QString& prefisso)
{
    const auto tabella = righe(QStringLiteral(R"(
SELECT p.numero, p.costo_orario_manodopera, p.ricarico_percentuale, p.sconto_percentuale,
       p.aliquota_iva, t.imponibile, t.totale, t.totale_costo_diretto, t.numero_voci,
       coalesce((SELECT string_agg(v.quantita || ',' || v.costo_unitario_materiale || ',' ||
                                   v.ore_manodopera_unitarie || ',' ||
                                   coalesce(v.ricarico_percentuale::text, '-'),
                                   ';' ORDER BY v.ordine, v.id)
                 FROM vomar_preventivo_voci v WHERE v.preventivo_id = p.id), '')
FROM vomar_preventivi p JOIN vomar_preventivo_totali t ON t.preventivo_id = p.id
WHERE p.numero LIKE %1 ORDER BY p.numero;)")
                                   .arg(QStringLiteral("'") + prefisso + QStringLiteral("%'")));
    QList<Confronto> risultato;
    for (const QStringList& r : tabella) {
        const preventivi::ParametriPreventivo parametri{numero(r[1]), numero(r[2]), numero(r[3]),
                                                        numero(r[4])};
        QList<preventivi::VoceCalcolabile> voci;
        if (!r[9].isEmpty()) {
            for (const QString& voce : r[9].split(QLatin1Char(';'))) {
                const QStringList c = voce.split(QLatin1Char(','));
                voci.append({numero(c[0]), numero(c[1]), numero(c[2]),
                             c[3] == u"-" ? std::nullopt : std::optional<double>(numero(c[3]))});
            }
        }
        risultato.append({r[0], preventivi::calcolaTotali(voci, parametri), r.mid(5, 4)});
    }
    return risultato;
}

void confronta(const QList<Confronto>& elenco)
{
    for (const Confronto& c : elenco) {
        const QStringList attesi{cent(c.attesi.imponibile), cent(c.attesi.totale),
                                 cent(c.attesi.totaleCostoDiretto),
                                 QString::number(c.attesi.numeroVoci)};
        if (c.letti != attesi) {
            QFAIL(qPrintable(QStringLiteral("%1: database %2, programma %3")
                                 .arg(c.numero, c.letti.join(u' '), attesi.join(u' '))));
        }
    }
}

// Awkward decimals: halves of a cent, thirds, zero.
QString scegli(QRandomGenerator& caso, const QStringList& valori)
{
    return valori[static_cast<qsizetype>(caso.bounded(static_cast<int>(valori.size())))];
}

bool uguali(const QJsonValue& demo, const QJsonValue& database)
{
    if (demo.isDouble() || database.isDouble())
        return demo.isDouble() && database.isDouble() && demo.toDouble() == database.toDouble();
    return demo == database;
}

// A record of the demonstration store with its ids turned into the seed's UUIDs.
QJsonObject conUuid(QJsonObject record)
{
    for (auto it = record.begin(); it != record.end(); ++it) {
        const QString campo = it.key();
        if ((campo == u"id" || (campo.endsWith(u"_id") && campo != u"file_id")) &&
            it.value().isString())
            it.value() = uuidDi(it.value().toString());
    }
    return record;
}

} // namespace

class TestBackendDatabase : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void totaliDelDataset();
    void totaliGenerati();
    void totaliCasiLimite_data();
    void totaliCasiLimite();
    void totaliSeguonoLeModifiche();
    void duplicazioneComeIlBackendDimostrativo();
    void rifiuti_data();
    void rifiuti();
    void eliminazioneDelPreventivo();
    void impresaDelSeed();
    void importiCustoditiPerIlCapocantiere_data();
    void importiCustoditiPerIlCapocantiere();
};

void TestBackendDatabase::totaliDelDataset()
{
    const auto elenco = confronti(QStringLiteral("PREV/"));
    QCOMPARE(elenco.size(), demo::costruisciDataset().preventivi.size());
    confronta(elenco);
}

void TestBackendDatabase::totaliGenerati()
{
    // A fixed seed: a failure names a quote that the next run builds again.
    QRandomGenerator caso(20260601);
    const QStringList quantita{QStringLiteral("0"),      QStringLiteral("1"),
                               QStringLiteral("0.5"),    QStringLiteral("2.5"),
                               QStringLiteral("0.005"),  QStringLiteral("1.005"),
                               QStringLiteral("10.125"), QStringLiteral("333.333"),
                               QStringLiteral("12.35"),  QStringLiteral("7")};
    const QStringList costi{QStringLiteral("0"),     QStringLiteral("0.01"),
                            QStringLiteral("0.005"), QStringLiteral("1.005"),
                            QStringLiteral("2.675"), QStringLiteral("19.99"),
                            QStringLiteral("0.1"),   QStringLiteral("1234.565"),
                            QStringLiteral("4.445"), QStringLiteral("0.015")};
    const QStringList ore{QStringLiteral("0"), QStringLiteral("0.1"), QStringLiteral("0.25"),
                          QStringLiteral("1.5"), QStringLiteral("0.333")};
    const QStringList ricarichi{QStringLiteral("NULL"),  QStringLiteral("0"),
                                QStringLiteral("10"),    QStringLiteral("12.5"),
                                QStringLiteral("33.33"), QStringLiteral("15")};
    const QStringList orari{QStringLiteral("0"), QStringLiteral("25"), QStringLiteral("32.5"),
                            QStringLiteral("28.75"), QStringLiteral("30.005")};
    const QStringList sconti{QStringLiteral("0"),  QStringLiteral("5"),      QStringLiteral("7.5"),
                             QStringLiteral("10"), QStringLiteral("33.333"), QStringLiteral("100")};
    const QStringList aliquote{QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("10"),
                               QStringLiteral("22")};

    const QString cliente = uuidDi(QStringLiteral("cli-1"));
    QString sql = QStringLiteral("BEGIN;\n");
    constexpr int PREVENTIVI = 300;
    for (int p = 0; p < PREVENTIVI; ++p) {
        const QString id =
            QUuid::createUuidV5(QUuid(), QString::number(p)).toString(QUuid::WithoutBraces);
        sql += QStringLiteral("INSERT INTO vomar_preventivi (id, numero, cliente_id, oggetto, "
                              "data_emissione, costo_orario_manodopera, ricarico_percentuale, "
                              "sconto_percentuale, aliquota_iva) VALUES ('%1', 'GEN/%2', '%3', "
                              "'prova', current_date, %4, %5, %6, %7);\n")
                   .arg(id, QStringLiteral("%1").arg(p, 4, 10, QLatin1Char('0')), cliente,
                        scegli(caso, orari), scegli(caso, ricarichi.mid(1)), scegli(caso, sconti),
                        scegli(caso, aliquote));
        // Many quotes are short; one in ten is long.
        const int voci = p % 10 == 0 ? 40 + caso.bounded(40) : caso.bounded(8);
        // Thousandths land on halves of a cent, where the order of the operations shows.
        const auto millesimi = [&caso](int massimo) {
            return QString::number(caso.bounded(massimo + 1) / 1000.0, 'f', 3);
        };
        for (int v = 0; v < voci; ++v) {
            // Equal positions happen (an item moved by hand): the id breaks the tie.
            sql += QStringLiteral("INSERT INTO vomar_preventivo_voci (preventivo_id, ordine, "
                                  "descrizione, unita_misura, quantita, costo_unitario_materiale, "
                                  "ore_manodopera_unitarie, ricarico_percentuale) VALUES ('%1', "
                                  "%2, 'voce', 'mq', %3, %4, %5, %6);\n")
                       .arg(id, QString::number(caso.bounded(voci + 1)),
                            p % 2 ? scegli(caso, quantita) : millesimi(50000),
                            p % 2 ? scegli(caso, costi) : millesimi(2000000), scegli(caso, ore),
                            scegli(caso, ricarichi));
        }
    }
    sql += QStringLiteral("COMMIT;\n");
    interroga(sql);

    const auto elenco = confronti(QStringLiteral("GEN/"));
    QCOMPARE(elenco.size(), PREVENTIVI);
    confronta(elenco);
    interroga(QStringLiteral("DELETE FROM vomar_preventivi WHERE numero LIKE 'GEN/%';"));
}

void TestBackendDatabase::totaliCasiLimite_data()
{
    // Quotes where a cent depends on the rule's details: another grouping of the labour
    // product, the markup as (d * p) / 100, the items summed in another order, or no nudge
    // before rounding would each print another cent here.
    QTest::addColumn<QString>("parametri"); // hourly cost, markup, discount, VAT
    QTest::addColumn<QStringList>("voci");  // quantity, material, hours, own markup or NULL

    QTest::newRow("quantità per ore, poi costo orario")
        << QStringLiteral("44.9, 0, 0, 0") << QStringList{QStringLiteral("2.5, 0, 2.3, NULL")};
    QTest::newRow("quantità per ore, poi costo orario, con IVA")
        << QStringLiteral("30.25, 0, 0, 22") << QStringList{QStringLiteral("2.25, 0, 3.6, NULL")};
    QTest::newRow("ricarico come frazione")
        << QStringLiteral("0, 37.5, 0, 0") << QStringList{QStringLiteral("1, 147.64, 0, NULL")};
    QTest::newRow("ricarico della voce come frazione")
        << QStringLiteral("0, 10, 0, 0") << QStringList{QStringLiteral("1, 180.492, 0, 25")};
    QTest::newRow("somma nell'ordine delle voci")
        << QStringLiteral("0, 0, 0, 0")
        << QStringList{QStringLiteral("1, 20.76, 0, NULL"), QStringLiteral("1, 56.449, 0, NULL"),
                       QStringLiteral("1, 83.686, 0, NULL")};
    QTest::newRow("somma nell'ordine delle voci, altre cifre")
        << QStringLiteral("0, 0, 0, 0")
        << QStringList{QStringLiteral("1, 92.564, 0, NULL"), QStringLiteral("1, 66.093, 0, NULL"),
                       QStringLiteral("1, 73.688, 0, NULL")};
    QTest::newRow("1,005 arrotonda a 1,01")
        << QStringLiteral("0, 0, 0, 0") << QStringList{QStringLiteral("1, 1.005, 0, NULL")};
    QTest::newRow("sconto totale")
        << QStringLiteral("30, 10, 100, 22") << QStringList{QStringLiteral("3, 12.5, 1, NULL")};
    QTest::newRow("senza voci") << QStringLiteral("30, 10, 5, 22") << QStringList{};
}

void TestBackendDatabase::totaliCasiLimite()
{
    QFETCH(QString, parametri);
    QFETCH(QStringList, voci);
    const QString id = QUuid::createUuidV5(QUuid(), QString::fromUtf8(QTest::currentDataTag()))
                           .toString(QUuid::WithoutBraces);
    QString sql = QStringLiteral("BEGIN; INSERT INTO vomar_preventivi (id, numero, cliente_id, "
                                 "oggetto, data_emissione, costo_orario_manodopera, "
                                 "ricarico_percentuale, sconto_percentuale, aliquota_iva) VALUES "
                                 "('%1', 'LIM/1', '%2', 'prova', current_date, %3);\n")
                      .arg(id, uuidDi(QStringLiteral("cli-1")), parametri);
    for (qsizetype i = 0; i < voci.size(); ++i) {
        sql += QStringLiteral("INSERT INTO vomar_preventivo_voci (preventivo_id, ordine, "
                              "descrizione, unita_misura, quantita, costo_unitario_materiale, "
                              "ore_manodopera_unitarie, ricarico_percentuale) VALUES ('%1', %2, "
                              "'voce', 'cad', %3);\n")
                   .arg(id, QString::number(i + 1), voci[i]);
    }
    interroga(sql + QStringLiteral("COMMIT;"));
    const auto elenco = confronti(QStringLiteral("LIM/"));
    interroga(QStringLiteral("DELETE FROM vomar_preventivi WHERE numero LIKE 'LIM/%';"));
    QCOMPARE(elenco.size(), 1);
    QCOMPARE(elenco[0].letti.last(), QString::number(voci.size()));
    confronta(elenco);
}

void TestBackendDatabase::totaliSeguonoLeModifiche()
{
    // The totals are kept and computed again on every change: each kind of change must reach
    // them, for the quote it leaves as well as the one it reaches.
    const QString cliente = uuidDi(QStringLiteral("cli-1"));
    const QString a =
        QUuid::createUuidV5(QUuid(), QStringLiteral("mod-a")).toString(QUuid::WithoutBraces);
    const QString b =
        QUuid::createUuidV5(QUuid(), QStringLiteral("mod-b")).toString(QUuid::WithoutBraces);
    interroga(QStringLiteral(
                  "INSERT INTO vomar_preventivi (id, numero, cliente_id, oggetto, data_emissione, "
                  "costo_orario_manodopera, ricarico_percentuale, sconto_percentuale, "
                  "aliquota_iva) VALUES ('%1', 'MOD/A', '%3', 'a', current_date, 30, 10, 0, 22), "
                  "('%2', 'MOD/B', '%3', 'b', current_date, 25, 15, 5, 10);\n"
                  "INSERT INTO vomar_preventivo_voci (preventivo_id, ordine, descrizione, "
                  "unita_misura, quantita, costo_unitario_materiale, ore_manodopera_unitarie) "
                  "VALUES ('%1', 1, 'x', 'mq', 2.5, 12.345, 0.5), ('%1', 2, 'y', 'mq', 1, 99.99, "
                  "0), ('%2', 1, 'z', 'cad', 3, 7.005, 1);")
                  .arg(a, b, cliente));
    const QStringList modifiche{
        QStringLiteral("UPDATE vomar_preventivi SET sconto_percentuale = 7.5 WHERE id = '%1';"),
        QStringLiteral("UPDATE vomar_preventivi SET costo_orario_manodopera = 31.25, "
                       "aliquota_iva = 4 WHERE id = '%1';"),
        QStringLiteral("UPDATE vomar_preventivo_voci SET quantita = 3.333 WHERE preventivo_id = "
                       "'%1' AND ordine = 1;"),
        QStringLiteral("UPDATE vomar_preventivo_voci SET ricarico_percentuale = 0 WHERE "
                       "preventivo_id = '%1' AND ordine = 2;"),
        QStringLiteral("UPDATE vomar_preventivo_voci SET preventivo_id = '%2' WHERE "
                       "preventivo_id = '%1' AND ordine = 2;"),
        QStringLiteral("DELETE FROM vomar_preventivo_voci WHERE preventivo_id = '%1';"),
    };
    for (const QString& modifica : modifiche) {
        interroga(modifica.arg(a, b));
        const auto elenco = confronti(QStringLiteral("MOD/"));
        QCOMPARE(elenco.size(), 2);
        confronta(elenco);
    }
    QCOMPARE(interroga(QStringLiteral("SELECT numero_voci FROM vomar_preventivo_totali WHERE "
                                      "preventivo_id = '%1';")
                           .arg(a)),
             QStringLiteral("0"));
    interroga(QStringLiteral("DELETE FROM vomar_preventivi WHERE numero LIKE 'MOD/%';"));
    QCOMPARE(interroga(QStringLiteral("SELECT count(*) FROM vomar_totali_calcolati WHERE "
                                      "preventivo_id IN ('%1', '%2');")
                           .arg(a, b)),
             QStringLiteral("0"));
}

void TestBackendDatabase::duplicazioneComeIlBackendDimostrativo()
{
    // The quote of the dataset with the most items, and a validity date.
    demo::StoreDemo store;
    QString origine;
    qsizetype piuVoci = -1;
    for (const QJsonObject& p : std::as_const(store.preventivi)) {
        if (p.value(u"data_validita").isNull())
            continue;
        const QString id = p.value(u"id").toString();
        const auto voci = std::count_if(
            store.preventivoVoci.cbegin(), store.preventivoVoci.cend(),
            [&id](const QJsonObject& v) { return v.value(u"preventivo_id").toString() == id; });
        if (voci > piuVoci) {
            piuVoci = voci;
            origine = id;
        }
    }
    QVERIFY(piuVoci > 1);

    const QString nuovaData = demo::fraGiorni(9);
    const QJsonObject variabili{{QStringLiteral("origineId"), origine},
                                {QStringLiteral("numero"), QStringLiteral("PREV/2026/0900")},
                                {QStringLiteral("oggetto"), QStringLiteral("Copia d'esempio")},
                                {QStringLiteral("data_emissione"), nuovaData}};
    const qsizetype vociPrima = store.preventivoVoci.size();
    demo::gestoriDemo().at(QStringLiteral("DuplicaPreventivo"))(store, variabili);
    const QJsonObject copiaDemo = store.preventivi.last();
    const QList<QJsonObject> vociDemo = store.preventivoVoci.mid(vociPrima);

    const QString copia =
        interroga(QStringLiteral("SELECT row_to_json(c) FROM vomar_duplica_preventivo('%1', "
                                 "'PREV/2026/0900', 'Copia d''esempio', '%2') AS c;")
                      .arg(uuidDi(origine), nuovaData));
    // Who wrote the rows and when is the session's and the clock's, not the copy's.
    const auto senzaAudit = [](QJsonObject riga) {
        for (const auto campo : {u"creato_da", u"creato_il", u"modificato_da", u"modificato_il"})
            riga.remove(campo);
        return riga;
    };
    const QJsonObject copiaDb = senzaAudit(QJsonDocument::fromJson(copia.toUtf8()).object());
    QVERIFY(!copiaDb.isEmpty());
    const QJsonObject attesa = senzaAudit(conUuid(copiaDemo));
    for (auto it = attesa.begin(); it != attesa.end(); ++it) {
        if (it.key() == u"id")
            continue;
        QVERIFY2(uguali(it.value(), copiaDb.value(it.key())), qPrintable(it.key()));
    }
    QCOMPARE(copiaDb.keys().size(), attesa.keys().size());

    const QString voci =
        interroga(QStringLiteral("SELECT coalesce(json_agg(v ORDER BY v.ordine, v.id), '[]') FROM "
                                 "vomar_preventivo_voci v WHERE v.preventivo_id = '%1';")
                      .arg(copiaDb.value(u"id").toString()));
    const QJsonArray vociDb = QJsonDocument::fromJson(voci.toUtf8()).array();
    QCOMPARE(vociDb.size(), vociDemo.size());
    for (qsizetype i = 0; i < vociDemo.size(); ++i) {
        const QJsonObject attesaVoce = senzaAudit(conUuid(vociDemo[i]));
        const QJsonObject voceDb = vociDb[i].toObject();
        for (auto it = attesaVoce.begin(); it != attesaVoce.end(); ++it) {
            if (it.key() == u"id" || it.key() == u"preventivo_id")
                continue;
            QVERIFY2(uguali(it.value(), voceDb.value(it.key())),
                     qPrintable(QStringLiteral("voce %1: %2").arg(i).arg(it.key())));
        }
        QCOMPARE(voceDb.value(u"preventivo_id"), copiaDb.value(u"id"));
    }
    interroga(QStringLiteral("DELETE FROM vomar_preventivi WHERE numero = 'PREV/2026/0900';"));
}

void TestBackendDatabase::rifiuti_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("messaggio");

    QTest::newRow("numero di preventivo ripetuto")
        << QStringLiteral("INSERT INTO vomar_preventivi (numero, cliente_id, oggetto, "
                          "data_emissione) SELECT numero, cliente_id, 'x', current_date FROM "
                          "vomar_preventivi LIMIT 1;")
        << QStringLiteral("Numero di preventivo già usato");
    QTest::newRow("numero di contratto ripetuto")
        << QStringLiteral("INSERT INTO vomar_contratti (numero, preventivo_id, cliente_id, "
                          "importo) SELECT (SELECT numero FROM vomar_contratti LIMIT 1), p.id, "
                          "p.cliente_id, 1 FROM vomar_preventivi p WHERE NOT EXISTS (SELECT FROM "
                          "vomar_contratti c WHERE c.preventivo_id = p.id) LIMIT 1;")
        << QStringLiteral("Numero di contratto già usato");
    QTest::newRow("secondo contratto dello stesso preventivo")
        << QStringLiteral("INSERT INTO vomar_contratti (numero, preventivo_id, cliente_id, "
                          "importo) SELECT 'CONTR/2026/0999', preventivo_id, cliente_id, 1 FROM "
                          "vomar_contratti LIMIT 1;")
        << QStringLiteral("Il preventivo ha già un contratto");
    QTest::newRow("codice di cantiere ripetuto")
        << QStringLiteral("INSERT INTO vomar_cantieri (codice, denominazione) SELECT codice, 'x' "
                          "FROM vomar_cantieri LIMIT 1;")
        << QStringLiteral("Codice di cantiere già usato");
    QTest::newRow("due registrazioni del giornale lo stesso giorno")
        << QStringLiteral("INSERT INTO vomar_giornale_lavori (cantiere_id, data, descrizione) "
                          "SELECT cantiere_id, data, 'x' FROM vomar_giornale_lavori LIMIT 1;")
        << QStringLiteral("Esiste già una registrazione del giornale per questa data");
    QTest::newRow("dipendente già in squadra")
        << QStringLiteral("INSERT INTO vomar_cantiere_squadra (cantiere_id, dipendente_id) "
                          "SELECT cantiere_id, dipendente_id FROM vomar_cantiere_squadra LIMIT 1;")
        << QStringLiteral("Il dipendente è già in squadra su questo cantiere");
    QTest::newRow("partita IVA di un altro committente")
        << QStringLiteral("INSERT INTO vomar_clienti (ragione_sociale, partita_iva) SELECT 'x', "
                          "partita_iva FROM vomar_clienti WHERE partita_iva IS NOT NULL LIMIT 1;")
        << QStringLiteral("Esiste già un committente con questa partita IVA");
    QTest::newRow("documento con due titolari")
        << QStringLiteral("INSERT INTO vomar_documenti (tipo, dipendente_id, subappaltatore_id, "
                          "data_scadenza) SELECT 'durc', (SELECT id FROM vomar_dipendenti LIMIT "
                          "1), (SELECT id FROM vomar_subappaltatori LIMIT 1), current_date;")
        << QStringLiteral("Il documento va intestato a un dipendente o a un subappaltatore");
    QTest::newRow("documento senza titolare")
        << QStringLiteral("INSERT INTO vomar_documenti (tipo, data_scadenza) VALUES ('durc', "
                          "current_date);")
        << QStringLiteral("Il documento va intestato a un dipendente o a un subappaltatore");
    QTest::newRow("seconda riga dei dati dell'impresa")
        << QStringLiteral("INSERT INTO vomar_impresa (ragione_sociale) VALUES ('x');")
        << QStringLiteral("L'impresa ha una sola riga di dati");
    QTest::newRow("partita IVA dell'impresa di dieci cifre")
        << QStringLiteral("UPDATE vomar_impresa SET partita_iva = '0372918017';")
        << QStringLiteral("La partita IVA deve avere 11 cifre");
    QTest::newRow("IBAN dell'impresa con gli spazi")
        << QStringLiteral("UPDATE vomar_impresa SET iban = 'IT81 X086 9254 3200 0000 0123 901';")
        << QStringLiteral("L'IBAN va scritto senza spazi, in maiuscolo");
    QTest::newRow("stato di preventivo sconosciuto")
        << QStringLiteral("UPDATE vomar_preventivi SET stato = 'annullato';")
        << QStringLiteral("Stato del preventivo non valido");
    QTest::newRow("unità di misura sconosciuta")
        << QStringLiteral("UPDATE vomar_preventivo_voci SET unita_misura = 'litri';")
        << QStringLiteral("Unità di misura non valida");
    QTest::newRow("fase sconosciuta")
        << QStringLiteral("UPDATE vomar_lavorazioni SET fase = 'tetto';")
        << QStringLiteral("Fase della lavorazione non valida");
    QTest::newRow("preventivo con contratto eliminato")
        << QStringLiteral("DELETE FROM vomar_preventivi WHERE id IN (SELECT preventivo_id FROM "
                          "vomar_contratti);")
        << QStringLiteral("Il preventivo ha un contratto e non può essere eliminato");
    // A write that reached the server twice: the program chose the id, the key refuses the copy.
    QTest::newRow("id ripetuto")
        << QStringLiteral("INSERT INTO vomar_clienti (id, ragione_sociale) SELECT id, 'x' FROM "
                          "vomar_clienti LIMIT 1;")
        << QStringLiteral("vomar_clienti_pkey");
}

void TestBackendDatabase::rifiuti()
{
    QFETCH(QString, sql);
    QFETCH(QString, messaggio);
    const Esito esito = psql(sql);
    QVERIFY2(!esito.riuscito, qPrintable(sql));
    // The constraint's name is the sentence: PostgreSQL quotes it whole (a name past 63 bytes
    // would come out cut).
    QVERIFY2(esito.errori.contains(QLatin1Char('"') + messaggio + QLatin1Char('"')),
             qPrintable(esito.errori));
}

// The migration's one row, filled by the seed with the dataset's firm: still one row.
void TestBackendDatabase::impresaDelSeed()
{
    const demo::DatasetDemo dataset = demo::costruisciDataset();
    QCOMPARE(dataset.impresa.size(), 1);
    const QJsonObject attesa = dataset.impresa.first();
    const auto tabella = righe(QStringLiteral(
        "SELECT id, ragione_sociale, partita_iva, iban, pec, coalesce(logo_file_id, '-') FROM "
        "vomar_impresa;"));
    QCOMPARE(tabella.size(), 1);
    QCOMPARE(tabella.first(),
             (QStringList{uuidDi(attesa.value(u"id").toString()),
                          attesa.value(u"ragione_sociale").toString(),
                          attesa.value(u"partita_iva").toString(), attesa.value(u"iban").toString(),
                          attesa.value(u"pec").toString(), QStringLiteral("-")}));
}

void TestBackendDatabase::eliminazioneDelPreventivo()
{
    // Two customers without a VAT number are allowed.
    interroga(QStringLiteral("BEGIN; INSERT INTO vomar_clienti (ragione_sociale) VALUES ('a'), "
                             "('b'); ROLLBACK;"));

    const auto prima = righe(QStringLiteral(
        "SELECT p.id, count(v.id) FROM vomar_preventivi p JOIN vomar_preventivo_voci v ON "
        "v.preventivo_id = p.id WHERE NOT EXISTS (SELECT FROM vomar_contratti c WHERE "
        "c.preventivo_id = p.id) GROUP BY p.id ORDER BY count(v.id) DESC LIMIT 1;"));
    QCOMPARE(prima.size(), 1);
    QVERIFY(prima[0][1].toInt() > 0);
    const QString dopo = interroga(
        QStringLiteral("BEGIN; DELETE FROM vomar_preventivi WHERE id = '%1'; SELECT count(*) FROM "
                       "vomar_preventivo_voci WHERE preventivo_id = '%1'; ROLLBACK;")
            .arg(prima[0][0]));
    QCOMPARE(dopo, QStringLiteral("0"));
}

void TestBackendDatabase::importiCustoditiPerIlCapocantiere_data()
{
    QTest::addColumn<QString>("ruolo");
    QTest::addColumn<bool>("cambia");
    QTest::newRow("titolare") << QStringLiteral("titolare") << true;
    QTest::newRow("impiegato") << QStringLiteral("impiegato") << true;
    QTest::newRow("capocantiere") << QStringLiteral("capocantiere") << false;
}

void TestBackendDatabase::importiCustoditiPerIlCapocantiere()
{
    QFETCH(QString, ruolo);
    QFETCH(bool, cambia);
    const QString cantiere = uuidDi(QStringLiteral("can-1"));
    const QString dipendente = uuidDi(QStringLiteral("dip-1"));
    const auto prima = righe(QStringLiteral("SELECT (SELECT importo_contrattuale FROM "
                                            "vomar_cantieri WHERE id = '%1'), (SELECT costo_orario "
                                            "FROM vomar_dipendenti WHERE id = '%2');")
                                 .arg(cantiere, dipendente));
    QVERIFY(!prima[0][0].isEmpty() && !prima[0][1].isEmpty());
    const auto dopo = righe(
        QStringLiteral(
            "BEGIN; SET LOCAL hasura.\"user\" = '{\"x-hasura-role\": \"%1\"}';\n"
            "UPDATE vomar_cantieri SET importo_contrattuale = 1, note = 'visto' WHERE id = '%2';\n"
            "UPDATE vomar_dipendenti SET costo_orario = 1, mansione = 'vista' WHERE id = '%3';\n"
            "INSERT INTO vomar_dipendenti (nome, cognome, costo_orario) VALUES ('N', 'C', 40);\n"
            "SELECT (SELECT importo_contrattuale || '|' || note FROM vomar_cantieri WHERE id = "
            "'%2'), (SELECT costo_orario || '|' || mansione FROM vomar_dipendenti WHERE id = "
            "'%3'), (SELECT coalesce(costo_orario::text, 'null') FROM vomar_dipendenti WHERE "
            "cognome = 'C');\nROLLBACK;")
            .arg(ruolo, cantiere, dipendente));
    QCOMPARE(dopo.size(), 1);
    // The other fields of the same update are taken in every role.
    QCOMPARE(dopo[0][0], (cambia ? QStringLiteral("1") : prima[0][0]) + QStringLiteral("|visto"));
    QCOMPARE(dopo[0][1], (cambia ? QStringLiteral("1") : prima[0][1]) + QStringLiteral("|vista"));
    QCOMPARE(dopo[0][2], cambia ? QStringLiteral("40") : QStringLiteral("null"));
}

QTEST_GUILESS_MAIN(TestBackendDatabase)
#include "tst_backend_database.moc"
