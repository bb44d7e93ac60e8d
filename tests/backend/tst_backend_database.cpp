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

// A control character that ordinary text does not hold, so a field may contain commas, semicolons
// or bars and still come out whole. psql writes it between columns and righe splits on it: the two
// must stay the same.
const QChar SEPARATORE(0x1f);

// What one run of psql gave back. The texts are trimmed, and errori carries either psql's own
// messages or the one written here when the wait for it fails.
struct Esito {
    bool riuscito = false;
    QString uscita;
    QString errori;
};

// Runs a script of statements in one session; stops at the first error.
Esito psql(const QString& sql)
{
    QProcess processo;
    // -X skips the user's psqlrc, -q, -A and -t leave only the rows of the queries, and \"-f -\"
    // reads the script from standard input. Without ON_ERROR_STOP psql would go on after a failed
    // statement and still leave with code 0, so a refusal could not be told from a success.
    processo.start(QStringLiteral("psql"),
                   {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"),
                    QStringLiteral("-t"), QStringLiteral("-F"), QString(SEPARATORE),
                    QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-f"),
                    QStringLiteral("-")});
    processo.write(sql.toUtf8());
    // psql reads the script to its end, so the channel has to be closed: otherwise it would wait
    // for more input until the timeout below.
    processo.closeWriteChannel();
    // Two minutes for a whole script. The wait also returns false when psql could not be started,
    // so this message covers both cases.
    if (!processo.waitForFinished(120000))
        return {false, {}, QStringLiteral("psql non ha risposto")};
    // Trimming removes the last newline but not the separator, which does not count as white
    // space. A last row whose final column is empty therefore keeps that column, which confronti
    // needs for a quote without items.
    return {processo.exitStatus() == QProcess::NormalExit && processo.exitCode() == 0,
            QString::fromUtf8(processo.readAllStandardOutput()).trimmed(),
            QString::fromUtf8(processo.readAllStandardError()).trimmed()};
}

// For statements that must succeed. A failure ends the whole test program through qFatal, with the
// error and the script printed, so no test goes on from half a setup. The tests that expect a
// refusal call psql directly.
QString interroga(const QString& sql)
{
    const Esito esito = psql(sql);
    if (!esito.riuscito)
        qFatal("psql: %s\n%s", qPrintable(esito.errori), qPrintable(sql));
    return esito.uscita;
}

// One list per row, one text per column. A null prints as an empty text, so queries that must tell
// the two apart use coalesce. A value that contains a newline would be cut into two rows.
QList<QStringList> righe(const QString& sql)
{
    QList<QStringList> risultato;
    const QString uscita = interroga(sql);
    // Splitting an empty text gives one empty piece, which would look like a row with one empty
    // column; no output means no rows.
    if (uscita.isEmpty())
        return risultato;
    for (const QString& riga : uscita.split(QLatin1Char('\n')))
        risultato.append(riga.split(SEPARATORE));
    return risultato;
}

// Two fixed decimals, so that 200 becomes \"200.00\" and can be compared as text with the amount
// the database prints.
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
    // Computed by the program from the stored parameters and items.
    preventivi::TotaliPreventivo attesi;
    // Kept as the texts the database printed, so the comparison is of digits and not of two
    // doubles that might be nearly equal.
    QStringList letti; // imponibile, totale, totale_costo_diretto, numero_voci
};

// Takes the input of both sides from the database: the stored parameters and items go through
// calcolaTotali, and the result stands beside the stored totals of the same quote. Totals left
// behind by a change thus show as a difference. The prefix is pasted into the LIKE pattern, so it
// must hold no quote mark.
QList<Confronto> confronti(const QString& prefisso)
{
    // Columns 0 to 4 are the number and the parameters, 5 to 8 the totals, 9 the items packed as
    // \"quantity,material,hours,markup\" and joined by semicolons. A missing markup becomes '-',
    // because joining a null with || makes the whole item null and string_agg would drop it. The
    // items are ordered by position and then by id, since a sum of doubles depends on its order.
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
        // The four values follow the order of the SELECT: hourly cost, markup, discount, VAT rate.
        // Changing one list without the other would compute with swapped percentages.
        const preventivi::ParametriPreventivo parametri{numero(r[1]), numero(r[2]), numero(r[3]),
                                                        numero(r[4])};
        QList<preventivi::VoceCalcolabile> voci;
        // A quote without items gives an empty text. Splitting it would yield one empty item, on
        // which numero would end the program.
        if (!r[9].isEmpty()) {
            for (const QString& voce : r[9].split(QLatin1Char(';'))) {
                const QStringList c = voce.split(QLatin1Char(','));
                // '-' becomes no markup of its own, which is not the same as a markup of 0. An
                // item \"2.5,12.345,0.5,-\" gives quantity 2.5, material 12.345, hours 0.5 and
                // nullopt.
                voci.append({numero(c[0]), numero(c[1]), numero(c[2]),
                             c[3] == u"-" ? std::nullopt : std::optional<double>(numero(c[3]))});
            }
        }
        // mid(5, 4) takes columns 5 to 8, the totals in the order that confronta builds its own
        // list.
        risultato.append({r[0], preventivi::calcolaTotali(voci, parametri), r.mid(5, 4)});
    }
    return risultato;
}

// Stops at the first quote that differs. QFAIL records the failure and returns from this function
// only, so the caller goes on to its next statement, including the one that deletes its quotes.
void confronta(const QList<Confronto>& elenco)
{
    for (const Confronto& c : elenco) {
        // The same order as Confronto::letti. The amounts are printed with two decimals and the
        // count of items as a whole number.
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
    // The list must not be empty. bounded gives an index from 0 to size - 1 and moves the
    // generator on, so adding or removing a pick changes the values of the quotes built after it.
    return valori[static_cast<qsizetype>(caso.bounded(static_cast<int>(valori.size())))];
}

// Two numbers are equal by value, so 10 equals 10.00, while a number never equals a text that
// shows the same digits. The other kinds must match in type too: a field missing from one record
// is undefined, which is not null.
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
        // \"cliente_id\": \"cli-1\" becomes the UUID that uuidDi gives for \"cli-1\". file_id is
        // left as it is, and so is a null reference, which has no name to convert. The record was
        // taken by value, so the store keeps its own ids.
        if ((campo == u"id" || (campo.endsWith(u"_id") && campo != u"file_id")) &&
            it.value().isString())
            it.value() = uuidDi(it.value().toString());
    }
    return record;
}

// ---- The rules the database holds whatever a staff token sends ----

// The cases' records, by name: each case builds them in a transaction that ends in a rollback.
QString idProva(const char* nome)
{
    // The same name always gives the same id, so the SQL that builds a record and the SQL that
    // asks about it agree without passing anything along. The namespace is the null UUID and not
    // the one of the seed, which keeps these ids apart from the dataset's.
    return QUuid::createUuidV5(QUuid(), QString::fromLatin1(nome)).toString(QUuid::WithoutBraces);
}

// The session's user in regole, and the one account that fixtureRegole creates.
const QString UTENTE_A = QStringLiteral("0a0a0a0a-0000-4000-8000-00000000000a");
// Appears only as the author that a write claims to have; the cases expect it to be ignored.
const QString UTENTE_B = QStringLiteral("0b0b0b0b-0000-4000-8000-00000000000b");

// A quote of customer cli-1 brought to `stato` along its lifecycle, with `voci` items of
// `quantita` pieces at 100 €.
QString preventivo(const QString& id, const QString& numero, const QString& stato, int voci,
                   const QString& quantita = QStringLiteral("1"),
                   const QString& cantiere = QStringLiteral("NULL"))
{
    // The INSERT names no state, so the quote starts from the column's default and is then moved
    // along. cantiere is pasted as SQL: the caller passes the word NULL or an id already within
    // quote marks.
    QString sql =
        QStringLiteral("INSERT INTO vomar_preventivi (id, numero, cliente_id, cantiere_id, "
                       "oggetto, data_emissione) VALUES ('%1', '%2', '%3', %4, 'prova', "
                       "current_date);\n")
            .arg(id, numero, uuidDi(QStringLiteral("cli-1")), cantiere);
    // The items go in before any change of state, since an approved quote refuses new ones. Each
    // is worth quantita times 100: two items with the default quantity make 200, the figure that
    // the cases on contracts and copies expect.
    for (int i = 1; i <= voci; ++i) {
        sql += QStringLiteral("INSERT INTO vomar_preventivo_voci (preventivo_id, ordine, "
                              "descrizione, unita_misura, quantita, costo_unitario_materiale) "
                              "VALUES ('%1', %2, 'voce', 'cad', %3, 100);\n")
                   .arg(id, QString::number(i), quantita);
    }
    // The states to go through after the draft: \"bozza\" gives none, \"inviato\" gives one,
    // \"approvato\" gives \"inviato\" and then \"approvato\". Going straight from draft to
    // approved is one of the moves that the rules refuse.
    QStringList percorso;
    if (stato != u"bozza")
        percorso << QStringLiteral("inviato");
    if (stato != u"bozza" && stato != u"inviato")
        percorso << stato;
    // One UPDATE for each step, because the rule on transitions compares the old state with the
    // new one at every write.
    for (const QString& passo : std::as_const(percorso)) {
        sql += QStringLiteral("UPDATE vomar_preventivi SET stato = '%1' WHERE id = '%2';\n")
                   .arg(passo, id);
    }
    return sql;
}

// fixtureRegole creates the records under these ids and regole_data names the same constants in
// its statements and checks, so a case states its starting point by the id it picks.
const QString PB = idProva("bozza");
const QString PI = idProva("inviato");
const QString PA = idProva("approvato");
const QString PR = idProva("rifiutato");
const QString PS = idProva("scaduto");
// Approved without a single item, to tell the refusal for missing items from the one for a zero
// amount.
const QString PV = idProva("approvato senza voci");
// Approved with one item of quantity 0: it has an item, yet its amount is 0 times 100.
const QString PZ = idProva("approvato a zero");
// The approved quote tied to the site CS, and the one that already has the contract KC.
const QString PC = idProva("approvato con cantiere");
const QString CS = idProva("cantiere");
const QString KC = idProva("contratto");
const QString DP = idProva("dipendente");

// Quotes in every state, a site with two work items and an approved quote of its with a contract.
QString fixtureRegole()
{
    // The order follows the references: the site comes before the quote that names it, that quote
    // before its contract, the employee before the documents and the team. The two items, the two
    // work items and the two documents matter as well, because the cases on deleting several rows
    // at once need at least two. The user's row supplies the name that the cases on authorship
    // read.
    return preventivo(PB, QStringLiteral("PREV/1999/0001"), QStringLiteral("bozza"), 2) +
           preventivo(PI, QStringLiteral("PREV/1999/0002"), QStringLiteral("inviato"), 1) +
           preventivo(PA, QStringLiteral("PREV/1999/0003"), QStringLiteral("approvato"), 2) +
           preventivo(PR, QStringLiteral("PREV/1999/0004"), QStringLiteral("rifiutato"), 1) +
           preventivo(PS, QStringLiteral("PREV/1999/0005"), QStringLiteral("scaduto"), 1) +
           preventivo(PV, QStringLiteral("PREV/1999/0006"), QStringLiteral("approvato"), 0) +
           preventivo(PZ, QStringLiteral("PREV/1999/0007"), QStringLiteral("approvato"), 1,
                      QStringLiteral("0")) +
           QStringLiteral("INSERT INTO vomar_cantieri (id, codice, denominazione, cliente_id) "
                          "VALUES ('%1', 'C-1999-01', 'prova', '%2');\n"
                          "INSERT INTO vomar_lavorazioni (cantiere_id, fase, titolo) VALUES "
                          "('%1', 'scavi', 'a'), ('%1', 'finiture', 'b');\n")
               .arg(CS, uuidDi(QStringLiteral("cli-1"))) +
           preventivo(PC, QStringLiteral("PREV/1999/0008"), QStringLiteral("approvato"), 1,
                      QStringLiteral("3"), QLatin1Char('\'') + CS + QLatin1Char('\'')) +
           QStringLiteral("INSERT INTO vomar_contratti (id, numero, preventivo_id, cliente_id, "
                          "cantiere_id, importo) VALUES ('%1', 'CONTR/1999/0001', '%2', '%3', "
                          "'%4', 500);\n")
               .arg(KC, PC, uuidDi(QStringLiteral("cli-1")), CS) +
           QStringLiteral("INSERT INTO vomar_dipendenti (id, nome, cognome) VALUES ('%1', 'N', "
                          "'C');\nINSERT INTO vomar_documenti (tipo, dipendente_id, data_scadenza) "
                          "VALUES ('durc', '%1', current_date), ('inail', '%1', current_date);\n"
                          "INSERT INTO vomar_cantiere_squadra (cantiere_id, dipendente_id) VALUES "
                          "('%2', '%1');\n")
               .arg(DP, CS) +
           QStringLiteral("INSERT INTO auth.users (id, display_name, email) VALUES ('%1', 'Anna "
                          "Ferri', 'anna@impresa.it');\n")
               .arg(UTENTE_A);
}

// A write as the GraphQL engine sends it: in a data-modifying CTE, the answer built from its rows.
QString comeIlMotore(const QString& scrittura)
{
    // The write is passed without a closing semicolon and without RETURNING, since both are added
    // or excluded by the wrapper. A statement that does not go through here, such as the call that
    // copies a quote, has to bring its own semicolon.
    return QStringLiteral("WITH risultato AS (%1 RETURNING *) SELECT count(*) FROM risultato;")
        .arg(scrittura);
}

// cliente is an id of the dataset, such as \"cli-1\", and is converted here. cantiere and importo
// are pasted as SQL, so a site comes with its quote marks and a missing one as NULL. The taxable
// amount sent is always 1, a value that no quote of the fixture has: a contract that stores 200
// shows that the database wrote its own figure.
QString contratto(const QString& numero, const QString& preventivoId, const QString& cliente,
                  const QString& cantiere, const QString& importo)
{
    return comeIlMotore(QStringLiteral("INSERT INTO vomar_contratti (numero, preventivo_id, "
                                       "cliente_id, cantiere_id, importo, imponibile_preventivo) "
                                       "VALUES ('%1', '%2', '%3', %4, %5, 1)")
                            .arg(numero, preventivoId, uuidDi(cliente), cantiere, importo));
}

// Only the number changes between the cases; the customer exists and the other fields are valid,
// so a refusal can come only from the number.
QString nuovoPreventivo(const QString& numero)
{
    return comeIlMotore(QStringLiteral("INSERT INTO vomar_preventivi (numero, cliente_id, oggetto, "
                                       "data_emissione) VALUES ('%1', '%2', 'x', current_date)")
                            .arg(numero, uuidDi(QStringLiteral("cli-1"))));
}

// Sends just the wanted state. The starting one is given by the id: PB is a draft, PI a sent
// quote, PA an approved one.
QString statoDa(const QString& id, const char* stato)
{
    return comeIlMotore(QStringLiteral("UPDATE vomar_preventivi SET stato = '%1' WHERE id = '%2'")
                            .arg(QLatin1StringView(stato), id));
}

// Who wrote a row and when is the database's own record, not part of what a copy copies.
QJsonObject senzaAutori(QJsonObject record)
{
    for (const char* colonna : {"creato_da", "creato_il", "modificato_da", "modificato_il"})
        record.remove(QLatin1StringView(colonna));
    return record;
}

} // namespace

// Each test puts back what it changed: it deletes the quotes of its own number range, rolls its
// transaction back, or sends a script that the database refuses. The tests share one seeded
// database and totaliDelDataset counts the quotes in it, so a quote left behind would fail that
// count at the next run. New tests that commit rows need a number range of their own and a final
// DELETE.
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
    void regole_data();
    void regole();
};

void TestBackendDatabase::totaliDelDataset()
{
    // The prefix covers all the quotes, whatever the year. The count against the dataset therefore
    // fails both when the seed lost a quote and when an earlier run left one.
    const auto elenco = confronti(QStringLiteral("PREV/"));
    QCOMPARE(elenco.size(), demo::costruisciDataset().preventivi.size());
    confronta(elenco);
}

// Builds 300 quotes with varied parameters, commits them and has confronti compute each one again.
// They have to be committed, since every call of psql is a session of its own and would not see an
// open transaction of another.
void TestBackendDatabase::totaliGenerati()
{
    // A fixed seed: a failure names a quote that the next run builds again.
    QRandomGenerator caso(20260601);
    const QStringList quantita{QStringLiteral("0"),      QStringLiteral("1"),
                               QStringLiteral("0.5"),    QStringLiteral("2.5"),
                               QStringLiteral("0.005"),  QStringLiteral("1.005"),
                               QStringLiteral("10.125"), QStringLiteral("333.333"),
                               QStringLiteral("12.35"),  QStringLiteral("7")};
    // Many of these have no exact binary form: 1.005 and 2.675 are stored as slightly less, so a
    // plain rounding to cents would go down where the decimal number goes up.
    const QStringList costi{QStringLiteral("0"),     QStringLiteral("0.01"),
                            QStringLiteral("0.005"), QStringLiteral("1.005"),
                            QStringLiteral("2.675"), QStringLiteral("19.99"),
                            QStringLiteral("0.1"),   QStringLiteral("1234.565"),
                            QStringLiteral("4.445"), QStringLiteral("0.015")};
    const QStringList ore{QStringLiteral("0"), QStringLiteral("0.1"), QStringLiteral("0.25"),
                          QStringLiteral("1.5"), QStringLiteral("0.333")};
    // \"NULL\" has to stay first. An item may draw it and so take the quote's markup, while the
    // quote draws its own from ricarichi.mid(1), which skips it.
    const QStringList ricarichi{QStringLiteral("NULL"),  QStringLiteral("0"),
                                QStringLiteral("10"),    QStringLiteral("12.5"),
                                QStringLiteral("33.33"), QStringLiteral("15")};
    const QStringList orari{QStringLiteral("0"), QStringLiteral("25"), QStringLiteral("32.5"),
                            QStringLiteral("28.75"), QStringLiteral("30.005")};
    // A discount of 100 is included, so that some quotes end with nothing to pay.
    const QStringList sconti{QStringLiteral("0"),  QStringLiteral("5"),      QStringLiteral("7.5"),
                             QStringLiteral("10"), QStringLiteral("33.333"), QStringLiteral("100")};
    const QStringList aliquote{QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("10"),
                               QStringLiteral("22")};

    const QString cliente = uuidDi(QStringLiteral("cli-1"));
    // The whole batch is one script in one transaction: one process instead of hundreds, and a
    // failed statement leaves none of the quotes.
    QString sql = QStringLiteral("BEGIN;\n");
    constexpr int PREVENTIVI = 300;
    for (int p = 0; p < PREVENTIVI; ++p) {
        // The id comes from the position in the loop, so it is the same at every run, like the
        // values drawn from the fixed seed.
        const QString id =
            QUuid::createUuidV5(QUuid(), QString::number(p)).toString(QUuid::WithoutBraces);
        // The position is padded to four digits, 7 becoming PREV/1901/0007, which is the form the
        // database asks of a quote's number. The range PREV/1901 belongs to this test and is what
        // the reading and the final DELETE select.
        sql +=
            QStringLiteral("INSERT INTO vomar_preventivi (id, numero, cliente_id, oggetto, "
                           "data_emissione, costo_orario_manodopera, ricarico_percentuale, "
                           "sconto_percentuale, aliquota_iva) VALUES ('%1', 'PREV/1901/%2', '%3', "
                           "'prova', current_date, %4, %5, %6, %7);\n")
                .arg(id, QStringLiteral("%1").arg(p, 4, 10, QLatin1Char('0')), cliente,
                     scegli(caso, orari), scegli(caso, ricarichi.mid(1)), scegli(caso, sconti),
                     scegli(caso, aliquote));
        // Many quotes are short; one in ten is long.
        const int voci = p % 10 == 0 ? 40 + caso.bounded(40) : caso.bounded(8);
        // Thousandths land on halves of a cent, where the order of the operations shows.
        const auto millesimi = [&caso](int massimo) {
            // bounded excludes its limit, hence the + 1: millesimi(50000) goes from 0.000 to
            // 50.000 and a draw of 12345 gives \"12.345\". Three fixed decimals keep the text free
            // of an exponent.
            return QString::number(caso.bounded(massimo + 1) / 1000.0, 'f', 3);
        };
        // A long quote has from 40 to 79 items, the others from 0 to 7, so quotes without items
        // occur as well. Odd quotes take quantity and cost from the lists of awkward values, even
        // ones from random thousandths. The position is drawn from 0 to voci and may therefore
        // repeat.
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

    const auto elenco = confronti(QStringLiteral("PREV/1901/"));
    QCOMPARE(elenco.size(), PREVENTIVI);
    confronta(elenco);
    // Reached even when confronta has reported a difference, because its QFAIL returns only from
    // confronta.
    interroga(QStringLiteral("DELETE FROM vomar_preventivi WHERE numero LIKE 'PREV/1901/%';"));
}

void TestBackendDatabase::totaliCasiLimite_data()
{
    // Quotes where a cent depends on the rule's details: another grouping of the labour
    // product, the markup as (d * p) / 100, the items summed in another order, or no nudge
    // before rounding would each print another cent here.
    QTest::addColumn<QString>("parametri"); // hourly cost, markup, discount, VAT
    // The strings are pasted as they stand into a VALUES list, so their parts must follow the
    // order and the number of the columns that totaliCasiLimite names.
    QTest::addColumn<QStringList>("voci");  // quantity, material, hours, own markup or NULL

    // 2.5 times 2.3 is 5.75, and times 44.9 exactly 258.175: half a cent. In doubles the product
    // falls just above or just below it according to which pair is multiplied first.
    QTest::newRow("quantità per ore, poi costo orario")
        << QStringLiteral("44.9, 0, 0, 0") << QStringList{QStringLiteral("2.5, 0, 2.3, NULL")};
    // 2.25 times 3.6 is 8.1, and times 30.25 exactly 245.025, again half a cent. The VAT is there
    // so that the total depends on the same choice.
    QTest::newRow("quantità per ore, poi costo orario, con IVA")
        << QStringLiteral("30.25, 0, 0, 22") << QStringList{QStringLiteral("2.25, 0, 3.6, NULL")};
    // A markup of 37.5 on 147.64 is 55.365, which makes 203.005 in all. Multiplying by 0.375 and
    // multiplying by 37.5 before dividing by 100 do not leave the same double.
    QTest::newRow("ricarico come frazione")
        << QStringLiteral("0, 37.5, 0, 0") << QStringList{QStringLiteral("1, 147.64, 0, NULL")};
    // The item's own 25 replaces the quote's 10: 180.492 plus 45.123 is 225.615. With the quote's
    // markup it would be about 198.54, so the row also shows which of the two applies.
    QTest::newRow("ricarico della voce come frazione")
        << QStringLiteral("0, 10, 0, 0") << QStringList{QStringLiteral("1, 180.492, 0, 25")};
    // The three items add up to exactly 160.895. Each addition of doubles rounds, so another order
    // may end on the other side of the half cent.
    QTest::newRow("somma nell'ordine delle voci")
        << QStringLiteral("0, 0, 0, 0")
        << QStringList{QStringLiteral("1, 20.76, 0, NULL"), QStringLiteral("1, 56.449, 0, NULL"),
                       QStringLiteral("1, 83.686, 0, NULL")};
    // Here the sum is 232.345, with the largest item first instead of last.
    QTest::newRow("somma nell'ordine delle voci, altre cifre")
        << QStringLiteral("0, 0, 0, 0")
        << QStringList{QStringLiteral("1, 92.564, 0, NULL"), QStringLiteral("1, 66.093, 0, NULL"),
                       QStringLiteral("1, 73.688, 0, NULL")};
    // The double nearest to 1.005 is a little smaller, and rounding it as it is would give 1.00.
    QTest::newRow("1,005 arrotonda a 1,01")
        << QStringLiteral("0, 0, 0, 0") << QStringList{QStringLiteral("1, 1.005, 0, NULL")};
    // The discount removes the whole price while the item stays in place: the count of items must
    // still be 1.
    QTest::newRow("sconto totale")
        << QStringLiteral("30, 10, 100, 22") << QStringList{QStringLiteral("3, 12.5, 1, NULL")};
    // The row of totals must exist for an empty quote too. confronti joins it with an inner join,
    // so without it the quote would not come back and the count of one would fail.
    QTest::newRow("senza voci") << QStringLiteral("30, 10, 5, 22") << QStringList{};
}

// Writes one quote per row, reads it back with confronti, removes it and only then checks. The
// rows share the number PREV/1902/0001, so each depends on the removal done by the one before.
void TestBackendDatabase::totaliCasiLimite()
{
    QFETCH(QString, parametri);
    QFETCH(QStringList, voci);
    // Derived from the row's name: different rows get different ids, and the same row gets the
    // same id at every run.
    const QString id = QUuid::createUuidV5(QUuid(), QString::fromUtf8(QTest::currentDataTag()))
                           .toString(QUuid::WithoutBraces);
    QString sql = QStringLiteral("BEGIN; INSERT INTO vomar_preventivi (id, numero, cliente_id, "
                                 "oggetto, data_emissione, costo_orario_manodopera, "
                                 "ricarico_percentuale, sconto_percentuale, aliquota_iva) VALUES "
                                 "('%1', 'PREV/1902/0001', '%2', 'prova', current_date, %3);\n")
                      .arg(id, uuidDi(QStringLiteral("cli-1")), parametri);
    // The positions run from 1 in the order of the list, which is the order in which both sides
    // add the items.
    for (qsizetype i = 0; i < voci.size(); ++i) {
        sql += QStringLiteral("INSERT INTO vomar_preventivo_voci (preventivo_id, ordine, "
                              "descrizione, unita_misura, quantita, costo_unitario_materiale, "
                              "ore_manodopera_unitarie, ricarico_percentuale) VALUES ('%1', %2, "
                              "'voce', 'cad', %3);\n")
                   .arg(id, QString::number(i + 1), voci[i]);
    }
    interroga(sql + QStringLiteral("COMMIT;"));
    const auto elenco = confronti(QStringLiteral("PREV/1902/"));
    // Deleted before the checks, because a failing QCOMPARE leaves the function at once and the
    // quote would then block the number for the rows that follow.
    interroga(QStringLiteral("DELETE FROM vomar_preventivi WHERE numero LIKE 'PREV/1902/%';"));
    QCOMPARE(elenco.size(), 1);
    // The last of the texts read is the count of items. confronta alone would not notice an item
    // that was never stored, since it takes its own input from the same tables.
    QCOMPARE(elenco[0].letti.last(), QString::number(voci.size()));
    confronta(elenco);
}

// After each change confronti reads the parameters and the items again and computes the totals
// anew, so a stored total that missed the change differs from them. Two quotes are needed because
// moving an item touches both.
void TestBackendDatabase::totaliSeguonoLeModifiche()
{
    // The totals are kept and computed again on every change: each kind of change must reach
    // them, for the quote it leaves as well as the one it reaches.
    const QString cliente = uuidDi(QStringLiteral("cli-1"));
    const QString a =
        QUuid::createUuidV5(QUuid(), QStringLiteral("mod-a")).toString(QUuid::WithoutBraces);
    const QString b =
        QUuid::createUuidV5(QUuid(), QStringLiteral("mod-b")).toString(QUuid::WithoutBraces);
    // The first quote starts with two items and the second with one. All the percentages and costs
    // differ between them, so an item that moves is priced by other parameters in its new place.
    interroga(QStringLiteral(
                  "INSERT INTO vomar_preventivi (id, numero, cliente_id, oggetto, data_emissione, "
                  "costo_orario_manodopera, ricarico_percentuale, sconto_percentuale, "
                  "aliquota_iva) VALUES ('%1', 'PREV/1903/0001', '%3', 'a', current_date, 30, 10, "
                  "0, 22), "
                  "('%2', 'PREV/1903/0002', '%3', 'b', current_date, 25, 15, 5, 10);\n"
                  "INSERT INTO vomar_preventivo_voci (preventivo_id, ordine, descrizione, "
                  "unita_misura, quantita, costo_unitario_materiale, ore_manodopera_unitarie) "
                  "VALUES ('%1', 1, 'x', 'mq', 2.5, 12.345, 0.5), ('%1', 2, 'y', 'mq', 1, 99.99, "
                  "0), ('%2', 1, 'z', 'cad', 3, 7.005, 1);")
                  .arg(a, b, cliente));
    // The changes build on one another and their order matters. The item in second position first
    // gets a markup of its own and is then moved to the other quote with it; the last DELETE finds
    // only the item in first position and leaves the first quote empty. %1 stands for the first
    // quote and %2 for the second.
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
        // Not arg(): most changes name only the first quote.
        interroga(
            QString(modifica).replace(QStringLiteral("%1"), a).replace(QStringLiteral("%2"), b));
        const auto elenco = confronti(QStringLiteral("PREV/1903/"));
        // Both quotes must come back after every change, also when the first has no items left;
        // confronta would pass on a shorter list without a word.
        QCOMPARE(elenco.size(), 2);
        confronta(elenco);
    }
    // Asked of the row of totals itself: after the last item is gone the row is still there and
    // says 0.
    QCOMPARE(interroga(QStringLiteral("SELECT numero_voci FROM vomar_preventivo_totali WHERE "
                                      "preventivo_id = '%1';")
                           .arg(a)),
             QStringLiteral("0"));
    interroga(QStringLiteral("DELETE FROM vomar_preventivi WHERE numero LIKE 'PREV/1903/%';"));
    // The kept totals have a table of their own, so it is checked by id that deleting the quotes
    // took those rows along.
    QCOMPARE(interroga(QStringLiteral("SELECT count(*) FROM vomar_totali_calcolati WHERE "
                                      "preventivo_id IN ('%1', '%2');")
                           .arg(a, b)),
             QStringLiteral("0"));
}

// Runs the same copy twice, through the handler of the demonstration store and through the
// database function, and compares the two results field by field. The source is the same quote
// under its dataset id on one side and its UUID on the other. A difference is reported with the
// name of the field.
void TestBackendDatabase::duplicazioneComeIlBackendDimostrativo()
{
    // The quote of the dataset with the most items, and a validity date.
    demo::StoreDemo store;
    QString origine;
    // Starts below zero so that the first quote with a validity date is taken whatever its count;
    // the strict comparison then keeps the first among equals.
    qsizetype piuVoci = -1;
    for (const QJsonObject& p : std::as_const(store.preventivi)) {
        // A source without this date would leave unchecked what the copy does with it.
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
    // At least two items, or the comparison by position below would say nothing about their order.
    QVERIFY(piuVoci > 1);

    // One value passed to both sides, so the issue date and whatever is worked out from it can be
    // compared.
    const QString nuovaData = demo::fraGiorni(9);
    const QJsonObject variabili{{QStringLiteral("origineId"), origine},
                                {QStringLiteral("numero"), QStringLiteral("PREV/2026/0900")},
                                {QStringLiteral("oggetto"), QStringLiteral("Copia d'esempio")},
                                {QStringLiteral("data_emissione"), nuovaData}};
    // The copies are expected at the end of the store's lists: the new quote is the last one and
    // its items begin at this index. The size has to be read before the handler runs.
    const qsizetype vociPrima = store.preventivoVoci.size();
    demo::gestoriDemo().at(QStringLiteral("DuplicaPreventivo"))(store, variabili);
    const QJsonObject copiaDemo = store.preventivi.last();
    const QList<QJsonObject> vociDemo = store.preventivoVoci.mid(vociPrima);

    // The doubled apostrophe is SQL's way to write one, so the subject equals the \"Copia
    // d'esempio\" given to the store. The call is committed by itself, which lets the query on the
    // items, in another session, see them.
    const QString copia =
        interroga(QStringLiteral("SELECT row_to_json(c) FROM vomar_duplica_preventivo('%1', "
                                 "'PREV/2026/0900', 'Copia d''esempio', '%2') AS c;")
                      .arg(uuidDi(origine), nuovaData));
    const QJsonObject copiaDb = senzaAutori(QJsonDocument::fromJson(copia.toUtf8()).object());
    QVERIFY(!copiaDb.isEmpty());
    const QJsonObject attesa = senzaAutori(conUuid(copiaDemo));
    // Walks the fields that the demonstration copy has. Only the id is skipped, since each side
    // makes its own; the references to customer and site have already been turned into UUIDs by
    // conUuid.
    for (auto it = attesa.begin(); it != attesa.end(); ++it) {
        if (it.key() == u"id")
            continue;
        QVERIFY2(uguali(it.value(), copiaDb.value(it.key())), qPrintable(it.key()));
    }
    // The loop goes through the expected fields only; equal counts also rule out a field that the
    // database alone returns.
    QCOMPARE(copiaDb.keys().size(), attesa.keys().size());

    // coalesce gives an empty array instead of a null when there are no items. The order by
    // position matches the order in which the store's items are walked below.
    const QString voci =
        interroga(QStringLiteral("SELECT coalesce(json_agg(v ORDER BY v.ordine, v.id), '[]') FROM "
                                 "vomar_preventivo_voci v WHERE v.preventivo_id = '%1';")
                      .arg(copiaDb.value(u"id").toString()));
    const QJsonArray vociDb = QJsonDocument::fromJson(voci.toUtf8()).array();
    // Checked before the loop, which reads the two lists with the same index.
    QCOMPARE(vociDb.size(), vociDemo.size());
    for (qsizetype i = 0; i < vociDemo.size(); ++i) {
        const QJsonObject attesaVoce = senzaAutori(conUuid(vociDemo[i]));
        const QJsonObject voceDb = senzaAutori(vociDb[i].toObject());
        for (auto it = attesaVoce.begin(); it != attesaVoce.end(); ++it) {
            // Both fields are new on each side. The link to the quote is checked after the loop
            // against the id that the database itself returned.
            if (it.key() == u"id" || it.key() == u"preventivo_id")
                continue;
            QVERIFY2(uguali(it.value(), voceDb.value(it.key())),
                     qPrintable(QStringLiteral("voce %1: %2").arg(i).arg(it.key())));
        }
        QCOMPARE(voceDb.value(u"preventivo_id"), copiaDb.value(u"id"));
    }
    // The copy was committed, so it has to go: its number would be taken at the next run, and the
    // count in totaliDelDataset would be one too many.
    interroga(QStringLiteral("DELETE FROM vomar_preventivi WHERE numero = 'PREV/2026/0900';"));
}

void TestBackendDatabase::rifiuti_data()
{
    // Each row breaks a single constraint of the database. Most copy the key of an existing record
    // with LIMIT 1, so no value of the seed is written here; on an empty table they would insert
    // nothing and the expected refusal would not come.
    QTest::addColumn<QString>("sql");
    // The name of the constraint without its quote marks, which rifiuti adds before searching the
    // error.
    QTest::addColumn<QString>("messaggio");

    QTest::newRow("numero di preventivo ripetuto")
        << QStringLiteral("INSERT INTO vomar_preventivi (numero, cliente_id, oggetto, "
                          "data_emissione) SELECT numero, cliente_id, 'x', current_date FROM "
                          "vomar_preventivi LIMIT 1;")
        << QStringLiteral("Numero di preventivo già usato");
    // A quote that may have a contract: approved, with items. The script runs in a transaction
    // that the error ends, so nothing stays.
    const QString approvato =
        QStringLiteral(
            "BEGIN; INSERT INTO vomar_preventivi (id, numero, cliente_id, oggetto, data_emissione) "
            "VALUES ('%1', 'PREV/1904/0001', '%2', 'x', current_date); INSERT INTO "
            "vomar_preventivo_voci (preventivo_id, descrizione, unita_misura, quantita, "
            "costo_unitario_materiale) VALUES ('%1', 'x', 'cad', 1, 100); UPDATE vomar_preventivi "
            "SET "
            "stato = 'inviato' WHERE id = '%1'; UPDATE vomar_preventivi SET stato = 'approvato' "
            "WHERE "
            "id = '%1';\n")
            .arg(QUuid::createUuidV5(QUuid(), QStringLiteral("rifiuti"))
                     .toString(QUuid::WithoutBraces),
                 uuidDi(QStringLiteral("cli-1")));
    // The new contract belongs to a fresh approved quote with an item, so the rules on its state
    // and items are met and the repeated number is the only reason for a refusal.
    QTest::newRow("numero di contratto ripetuto")
        << approvato +
               QStringLiteral("INSERT INTO vomar_contratti (numero, preventivo_id, cliente_id, "
                              "importo) SELECT (SELECT numero FROM vomar_contratti LIMIT 1), "
                              "p.id, p.cliente_id, 1 FROM vomar_preventivi p WHERE numero = "
                              "'PREV/1904/0001';")
        << QStringLiteral("Numero di contratto già usato");
    // The number is new and the rest comes from an existing contract, so what repeats is the
    // quote.
    QTest::newRow("secondo contratto dello stesso preventivo")
        << QStringLiteral("INSERT INTO vomar_contratti (numero, preventivo_id, cliente_id, "
                          "cantiere_id, importo) SELECT 'CONTR/2026/0999', preventivo_id, "
                          "cliente_id, cantiere_id, 1 FROM vomar_contratti LIMIT 1;")
        << QStringLiteral("Il preventivo ha già un contratto");
    QTest::newRow("codice di cantiere ripetuto")
        << QStringLiteral("INSERT INTO vomar_cantieri (codice, denominazione) SELECT codice, 'x' "
                          "FROM vomar_cantieri LIMIT 1;")
        << QStringLiteral("Codice di cantiere già usato");
    // Two entries clash only when both the site and the date are the same, so both are copied.
    QTest::newRow("due registrazioni del giornale lo stesso giorno")
        << QStringLiteral("INSERT INTO vomar_giornale_lavori (cantiere_id, data, descrizione) "
                          "SELECT cantiere_id, data, 'x' FROM vomar_giornale_lavori LIMIT 1;")
        << QStringLiteral("Esiste già una registrazione del giornale per questa data");
    QTest::newRow("dipendente già in squadra")
        << QStringLiteral("INSERT INTO vomar_cantiere_squadra (cantiere_id, dipendente_id) "
                          "SELECT cantiere_id, dipendente_id FROM vomar_cantiere_squadra LIMIT 1;")
        << QStringLiteral("Il dipendente è già in squadra su questo cantiere");
    // The condition skips the customers without a VAT number: nulls do not clash, as
    // eliminazioneDelPreventivo shows by inserting two of them.
    QTest::newRow("partita IVA di un altro committente")
        << QStringLiteral("INSERT INTO vomar_clienti (ragione_sociale, partita_iva) SELECT 'x', "
                          "partita_iva FROM vomar_clienti WHERE partita_iva IS NOT NULL LIMIT 1;")
        << QStringLiteral("Esiste già un committente con questa partita IVA");
    // With the next row it fixes the rule from both sides: a document has exactly one holder, and
    // two or none are refused by the same constraint.
    QTest::newRow("documento con due titolari")
        << QStringLiteral("INSERT INTO vomar_documenti (tipo, dipendente_id, subappaltatore_id, "
                          "data_scadenza) SELECT 'durc', (SELECT id FROM vomar_dipendenti LIMIT "
                          "1), (SELECT id FROM vomar_subappaltatori LIMIT 1), current_date;")
        << QStringLiteral("Il documento va intestato a un dipendente o a un subappaltatore");
    QTest::newRow("documento senza titolare")
        << QStringLiteral("INSERT INTO vomar_documenti (tipo, data_scadenza) VALUES ('durc', "
                          "current_date);")
        << QStringLiteral("Il documento va intestato a un dipendente o a un subappaltatore");
    // The table already holds its one row, so any further INSERT is refused, whatever it contains.
    QTest::newRow("seconda riga dei dati dell'impresa")
        << QStringLiteral("INSERT INTO vomar_impresa (ragione_sociale) VALUES ('x');")
        << QStringLiteral("L'impresa ha una sola riga di dati");
    // The value has ten digits, one short of the required length. The WHERE clause is missing on
    // purpose here and in the next row, since the table has a single row.
    QTest::newRow("partita IVA dell'impresa di dieci cifre")
        << QStringLiteral("UPDATE vomar_impresa SET partita_iva = '0372918017';")
        << QStringLiteral("La partita IVA deve avere 11 cifre");
    QTest::newRow("IBAN dell'impresa con gli spazi")
        << QStringLiteral("UPDATE vomar_impresa SET iban = 'IT81 X086 9254 3200 0000 0123 901';")
        << QStringLiteral("L'IBAN va scritto senza spazi, in maiuscolo");
    // The approved quotes are left out because their own rule would refuse the update first, with
    // another text, and the constraint on the state would not be the one that answers.
    QTest::newRow("stato di preventivo sconosciuto")
        << QStringLiteral("UPDATE vomar_preventivi SET stato = 'annullato' WHERE stato <> "
                          "'approvato';")
        << QStringLiteral("Stato del preventivo non valido");
    // Same reason as above: the items of an approved quote are guarded by a rule of their own,
    // which would answer before the constraint on the unit.
    QTest::newRow("unità di misura sconosciuta")
        << QStringLiteral("UPDATE vomar_preventivo_voci SET unita_misura = 'litri' WHERE "
                          "preventivo_id IN (SELECT id FROM vomar_preventivi WHERE stato <> "
                          "'approvato');")
        << QStringLiteral("Unità di misura non valida");
    QTest::newRow("fase sconosciuta")
        << QStringLiteral("UPDATE vomar_lavorazioni SET fase = 'tetto';")
        << QStringLiteral("Fase della lavorazione non valida");
    // A quote with a contract is approved and no longer deleted (see regole); the key still
    // holds for one that went back to draft before these rules existed.
    QTest::newRow("preventivo con contratto eliminato")
        << QStringLiteral("BEGIN; ALTER TABLE vomar_preventivi DISABLE TRIGGER "
                          "vomar_regole_preventivo; UPDATE vomar_preventivi SET stato = 'bozza' "
                          "WHERE id IN (SELECT preventivo_id FROM vomar_contratti); DELETE FROM "
                          "vomar_preventivi WHERE id IN (SELECT preventivo_id FROM "
                          "vomar_contratti);")
        << QStringLiteral("Il preventivo ha un contratto e non può essere eliminato");
    // A write that reached the server twice: the program chose the id, the key refuses the copy.
    QTest::newRow("id ripetuto")
        << QStringLiteral("INSERT INTO vomar_clienti (id, ragione_sociale) SELECT id, 'x' FROM "
                          "vomar_clienti LIMIT 1;")
        << QStringLiteral("vomar_clienti_pkey");
}

// Takes the failure as the expected result, so it calls psql and not interroga, which would end
// the program. The script must fail and the error must quote the constraint; checking the text as
// well keeps a mistake in the SQL from passing as the refusal.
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
    // The coalesce prints '-' for a missing logo, because psql shows a null and an empty text in
    // the same way.
    const auto tabella = righe(QStringLiteral(
        "SELECT id, ragione_sociale, partita_iva, iban, pec, coalesce(logo_file_id, '-') FROM "
        "vomar_impresa;"));
    QCOMPARE(tabella.size(), 1);
    // The id is the UUID of the dataset's firm, so the row that was there from the migration is
    // expected to carry the seed's id and not another.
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

    // Picks the draft with the most items. The inner join leaves out drafts that have none, and
    // only a draft will do, because the other states refuse to be deleted.
    const auto prima = righe(QStringLiteral(
        "SELECT p.id, count(v.id) FROM vomar_preventivi p JOIN vomar_preventivo_voci v ON "
        "v.preventivo_id = p.id WHERE p.stato = 'bozza' GROUP BY p.id ORDER BY count(v.id) DESC "
        "LIMIT 1;"));
    QCOMPARE(prima.size(), 1);
    // With no items before, finding none afterwards would prove nothing.
    QVERIFY(prima[0][1].toInt() > 0);
    // The deletion and the count share one transaction, so the count sees the effect and the
    // rollback gives the seed its quote back. -q silences the other statements, and the output is
    // just the number.
    const QString dopo = interroga(
        QStringLiteral("BEGIN; DELETE FROM vomar_preventivi WHERE id = '%1'; SELECT count(*) FROM "
                       "vomar_preventivo_voci WHERE preventivo_id = '%1'; ROLLBACK;")
            .arg(prima[0][0]));
    QCOMPARE(dopo, QStringLiteral("0"));
}

void TestBackendDatabase::importiCustoditiPerIlCapocantiere_data()
{
    QTest::addColumn<QString>("ruolo");
    // Whether the amounts that the role sends are stored. For the site foreman they are not, and
    // the write is still accepted.
    QTest::addColumn<bool>("cambia");
    QTest::newRow("titolare") << QStringLiteral("titolare") << true;
    QTest::newRow("impiegato") << QStringLiteral("impiegato") << true;
    QTest::newRow("capocantiere") << QStringLiteral("capocantiere") << false;
}

// Each role sends the same script: it updates an amount together with an ordinary field in two
// tables, then inserts an employee with an hourly cost. Everything is read back before the
// rollback, so the three rows start from the same values.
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
    // Both amounts must be present: with a null the comparison for the foreman would set one empty
    // text against another.
    QVERIFY(!prima[0][0].isEmpty() && !prima[0][1].isEmpty());
    // SET LOCAL lasts until the end of the transaction, so the role reaches the three writes and
    // nothing after them. The bar joins an amount and a text within one column, which works
    // because psql separates the columns with another character. The last subquery finds the new
    // employee by the surname 'C' and needs it to be unique.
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
    // For the foreman the cost stays at the value read before, while the job title sent in the
    // same UPDATE becomes 'vista'.
    QCOMPARE(dopo[0][1], (cambia ? QStringLiteral("1") : prima[0][1]) + QStringLiteral("|vista"));
    // On an insert there is no earlier value to keep: the 40 that the foreman sends is stored as
    // null.
    QCOMPARE(dopo[0][2], cambia ? QStringLiteral("40") : QStringLiteral("null"));
}

// Each row is one statement tried on the records of fixtureRegole, which regole builds again and
// rolls back every time. A row may therefore change or delete a record without affecting the
// others, and their order is free. Accepted statements come with a condition to check afterwards,
// refused ones with the text of the refusal.
void TestBackendDatabase::regole_data()
{
    QTest::addColumn<QString>("ruolo");      // the session's role, empty: no session
    QTest::addColumn<QString>("istruzione"); // as the engine sends it
    QTest::addColumn<QString>("atteso");     // empty: taken; otherwise the refusal's text
    QTest::addColumn<QString>("dopo");       // for a taken one: true afterwards

    // The empty text has a meaning in each column: no session, no refusal expected, nothing to
    // check afterwards.
    const QString nessuno;
    // For statements where being accepted is the whole test: the condition is the SQL constant
    // true.
    const QString vero = QStringLiteral("true");
    // Builds an SQL condition on the state of one quote. If the quote were gone, the result would
    // be null and not false, and regole would not find the \"true\" it looks for.
    const auto stato = [](const QString& id, const char* s) {
        return QStringLiteral("(SELECT stato FROM vomar_preventivi WHERE id = '%1') = '%2'")
            .arg(id, QLatin1StringView(s));
    };
    // Takes the names as the message shows them, \"Bozza\" and \"Approvato\" with a capital, and
    // not the lower-case values stored in the column.
    const auto transizione = [](const char* da, const char* a) {
        return QStringLiteral("orvek:transizione_non_ammessa: Un preventivo «%1» non può passare "
                              "a «%2».")
            .arg(QLatin1StringView(da), QLatin1StringView(a));
    };
    // The texts that begin with \"orvek:\" come from the rules and carry a code before the
    // sentence; those without the prefix are names of constraints. regole looks at this prefix to
    // know which form to search.
    const QString approvato = QStringLiteral(
        "orvek:preventivo_approvato: Un preventivo approvato non si può modificare.");
    const QString vociApprovate = QStringLiteral(
        "orvek:voci_preventivo_approvato: Le voci di un preventivo approvato non si possono "
        "modificare.");
    const QString soloBozza = QStringLiteral(
        "orvek:eliminazione_solo_bozza: Si può eliminare solo un preventivo in bozza.");
    const QString unaRiga =
        QStringLiteral("orvek:una_riga_alla_volta: Si può eliminare una sola riga alla volta.");
    const QString immutabile =
        QStringLiteral("orvek:contratto_immutabile: Un contratto non si può modificare.");
    const QString impiegato = QStringLiteral("impiegato");
    const QString titolare = QStringLiteral("titolare");
    const QString capocantiere = QStringLiteral("capocantiere");

    // The lifecycle.
    QTest::newRow("bozza → inviato")
        << impiegato << statoDa(PB, "inviato") << nessuno << stato(PB, "inviato");
    // A sent quote may return to draft, and so may a rejected or an expired one below; an approved
    // quote may not.
    QTest::newRow("inviato → bozza")
        << impiegato << statoDa(PI, "bozza") << nessuno << stato(PI, "bozza");
    QTest::newRow("inviato → approvato")
        << impiegato << statoDa(PI, "approvato") << nessuno << stato(PI, "approvato");
    QTest::newRow("inviato → rifiutato")
        << impiegato << statoDa(PI, "rifiutato") << nessuno << stato(PI, "rifiutato");
    QTest::newRow("inviato → scaduto")
        << impiegato << statoDa(PI, "scaduto") << nessuno << stato(PI, "scaduto");
    QTest::newRow("rifiutato → bozza")
        << impiegato << statoDa(PR, "bozza") << nessuno << stato(PR, "bozza");
    QTest::newRow("scaduto → bozza")
        << titolare << statoDa(PS, "bozza") << nessuno << stato(PS, "bozza");
    // The state sent is the one the quote already has. No field changes, so neither the rule on
    // transitions nor the one on approved quotes refuses it.
    QTest::newRow("approvato → approvato, nulla cambia")
        << impiegato << statoDa(PA, "approvato") << nessuno << stato(PA, "approvato");
    // A draft has to be sent first; this is why preventivo brings its quotes to approval through
    // \"inviato\".
    QTest::newRow("bozza → approvato")
        << impiegato << statoDa(PB, "approvato") << transizione("Bozza", "Approvato") << nessuno;
    QTest::newRow("bozza → scaduto")
        << impiegato << statoDa(PB, "scaduto") << transizione("Bozza", "Scaduto") << nessuno;
    // Tried as owner, to show that approval is final for this role as well.
    QTest::newRow("approvato → bozza")
        << titolare << statoDa(PA, "bozza") << transizione("Approvato", "Bozza") << nessuno;
    QTest::newRow("rifiutato → approvato") << impiegato << statoDa(PR, "approvato")
                                           << transizione("Rifiutato", "Approvato") << nessuno;

    // An approved quote and its items stay as they are.
    QTest::newRow("nota di un preventivo approvato")
        << impiegato
        << comeIlMotore(
               QStringLiteral("UPDATE vomar_preventivi SET note = 'ritocco' WHERE id = '%1'")
                   .arg(PA))
        << approvato << nessuno;
    QTest::newRow("sconto di un preventivo approvato")
        << titolare
        << comeIlMotore(
               QStringLiteral("UPDATE vomar_preventivi SET sconto_percentuale = 50 WHERE id = '%1'")
                   .arg(PA))
        << approvato << nessuno;
    // The same edit as on the approved quote, here accepted: it is the state that refuses, not the
    // field.
    QTest::newRow("nota di un preventivo inviato")
        << impiegato
        << comeIlMotore(
               QStringLiteral("UPDATE vomar_preventivi SET note = 'ritocco' WHERE id = '%1'")
                   .arg(PI))
        << nessuno
        << QStringLiteral("(SELECT note FROM vomar_preventivi WHERE id = '%1') = 'ritocco'")
               .arg(PI);
    // A complete item, with the quote's id left open. It is filled in for the approved quote, for
    // the draft, and again for the history, where the description 'nuova' identifies the item.
    const QString nuovaVoce =
        QStringLiteral("INSERT INTO vomar_preventivo_voci (preventivo_id, ordine, descrizione, "
                       "unita_misura, quantita, costo_unitario_materiale) VALUES ('%1', 9, "
                       "'nuova', 'cad', 2, 10)");
    QTest::newRow("voce aggiunta a un preventivo approvato")
        << impiegato << comeIlMotore(nuovaVoce.arg(PA)) << vociApprovate << nessuno;
    QTest::newRow("voce cambiata in un preventivo approvato")
        << impiegato
        << comeIlMotore(QStringLiteral("UPDATE vomar_preventivo_voci SET quantita = 7 WHERE id = "
                                       "(SELECT id FROM vomar_preventivo_voci WHERE preventivo_id "
                                       "= '%1' ORDER BY ordine LIMIT 1)")
                            .arg(PA))
        << vociApprovate << nessuno;
    // Deletes one item only, chosen by its id, so that the limit of one row at a time cannot be
    // the reason for the refusal.
    QTest::newRow("voce eliminata da un preventivo approvato")
        << impiegato
        << comeIlMotore(QStringLiteral("DELETE FROM vomar_preventivo_voci WHERE id = (SELECT id "
                                       "FROM vomar_preventivo_voci WHERE preventivo_id = '%1' "
                                       "ORDER BY ordine LIMIT 1)")
                            .arg(PA))
        << vociApprovate << nessuno;
    // The item leaves the draft PB for the approved PA. The quote it comes from would allow the
    // change, so the rule has to look at the destination too.
    QTest::newRow("voce spostata in un preventivo approvato")
        << impiegato
        << comeIlMotore(QStringLiteral("UPDATE vomar_preventivo_voci SET preventivo_id = '%1' "
                                       "WHERE id = (SELECT id FROM vomar_preventivo_voci WHERE "
                                       "preventivo_id = '%2' ORDER BY ordine LIMIT 1)")
                            .arg(PA, PB))
        << vociApprovate << nessuno;
    // The draft starts with two items; the kept count must read 3 after the insertion.
    QTest::newRow("voce aggiunta a una bozza")
        << impiegato << comeIlMotore(nuovaVoce.arg(PB)) << nessuno
        << QStringLiteral("(SELECT numero_voci FROM vomar_preventivo_totali WHERE preventivo_id = "
                          "'%1') = 3")
               .arg(PB);

    // Only a draft is deleted, with its items.
    const QString elimina =
        comeIlMotore(QStringLiteral("DELETE FROM vomar_preventivi WHERE id = '%1'"));
    QTest::newRow("eliminazione di un preventivo inviato")
        << impiegato << elimina.arg(PI) << soloBozza << nessuno;
    QTest::newRow("eliminazione di un preventivo approvato")
        << titolare << elimina.arg(PA) << soloBozza << nessuno;
    // The statement deletes one quote, and its two items and its row of totals follow. They do not
    // count towards the limit of one row at a time.
    QTest::newRow("eliminazione di una bozza con le sue voci")
        << impiegato << elimina.arg(PB) << nessuno
        << QStringLiteral("NOT EXISTS (SELECT FROM vomar_preventivo_voci WHERE preventivo_id = "
                          "'%1') AND NOT EXISTS (SELECT FROM vomar_totali_calcolati WHERE "
                          "preventivo_id = '%1')")
               .arg(PB);

    // A contract only from an approved quote with items, for its customer and site.
    const QString cli1 = QStringLiteral("cli-1");
    // The SQL keyword, without quote marks, because contratto pastes it into the statement as it
    // is.
    const QString senzaCantiere = QStringLiteral("NULL");
    // This and the following cases use the number CONTR/1999/0002, which is free since the fixture
    // takes only 0001, and each breaks one condition while meeting the others.
    QTest::newRow("contratto di una bozza")
        << impiegato
        << contratto(QStringLiteral("CONTR/1999/0002"), PB, cli1, senzaCantiere,
                     QStringLiteral("100"))
        << QStringLiteral("orvek:contratto_non_approvato: Il contratto si può creare solo da un "
                          "preventivo approvato.")
        << nessuno;
    QTest::newRow("contratto di un preventivo inviato")
        << impiegato
        << contratto(QStringLiteral("CONTR/1999/0002"), PI, cli1, senzaCantiere,
                     QStringLiteral("100"))
        << QStringLiteral("orvek:contratto_non_approvato: Il contratto si può creare solo da un "
                          "preventivo approvato.")
        << nessuno;
    // PV passes the check on the state and has no items, so the refusal is about the items; PZ
    // below has one and is refused for its amount.
    QTest::newRow("contratto di un preventivo senza voci")
        << impiegato
        << contratto(QStringLiteral("CONTR/1999/0002"), PV, cli1, senzaCantiere,
                     QStringLiteral("100"))
        << QStringLiteral(
               "orvek:contratto_senza_voci: Il preventivo non contiene voci di capitolato.")
        << nessuno;
    QTest::newRow("contratto di un preventivo a zero")
        << impiegato
        << contratto(QStringLiteral("CONTR/1999/0002"), PZ, cli1, senzaCantiere,
                     QStringLiteral("100"))
        << QStringLiteral("orvek:contratto_imponibile: L'imponibile deve essere maggiore di zero.")
        << nessuno;
    // The quotes of the fixture all belong to cli-1; cli-2 is another customer of the dataset, so
    // the record exists and only the mismatch is left.
    QTest::newRow("contratto per un altro committente")
        << impiegato
        << contratto(QStringLiteral("CONTR/1999/0002"), PA, QStringLiteral("cli-2"), senzaCantiere,
                     QStringLiteral("100"))
        << QStringLiteral("orvek:contratto_committente: Il committente del contratto deve essere "
                          "quello del preventivo.")
        << nessuno;
    // PA has no site, while CS is a real one: a contract may not add a site that its quote does
    // not have.
    QTest::newRow("contratto per un altro cantiere")
        << impiegato
        << contratto(QStringLiteral("CONTR/1999/0002"), PA, cli1,
                     QLatin1Char('\'') + CS + QLatin1Char('\''), QStringLiteral("100"))
        << QStringLiteral("orvek:contratto_cantiere: Il cantiere del contratto deve essere quello "
                          "del preventivo.")
        << nessuno;
    QTest::newRow("contratto di importo negativo")
        << impiegato
        << contratto(QStringLiteral("CONTR/1999/0002"), PA, cli1, senzaCantiere,
                     QStringLiteral("-5000"))
        << QStringLiteral("orvek:contratto_importo: L'importo deve essere maggiore di zero.")
        << nessuno;
    // PA has two items at 100, so its taxable amount is 200. The statement sends 1 and the
    // database must store 200, while the agreed amount of 150 is kept as it was sent.
    QTest::newRow("contratto con l'imponibile del preventivo")
        << impiegato
        << contratto(QStringLiteral("CONTR/1999/0002"), PA, cli1, senzaCantiere,
                     QStringLiteral("150"))
        << nessuno
        << QStringLiteral("(SELECT imponibile_preventivo = 200 AND importo = 150 FROM "
                          "vomar_contratti WHERE preventivo_id = '%1')")
               .arg(PA);
    // Two gaps: first the whole SET clause, then the id of the contract.
    const QString cambiaContratto =
        comeIlMotore(QStringLiteral("UPDATE vomar_contratti SET %1 WHERE id = '%2'"));
    QTest::newRow("importo di un contratto")
        << titolare << cambiaContratto.arg(QStringLiteral("importo = 1"), KC) << immutabile
        << nessuno;
    QTest::newRow("numero di un contratto")
        << titolare << cambiaContratto.arg(QStringLiteral("numero = 'CONTR/1999/0009'"), KC)
        << immutabile << nessuno;
    QTest::newRow("imponibile di un contratto")
        << titolare << cambiaContratto.arg(QStringLiteral("imponibile_preventivo = 1"), KC)
        << immutabile << nessuno;
    // The notes remain open to changes, while the amount, the number and the taxable amount tried
    // above are refused.
    QTest::newRow("note di un contratto")
        << titolare << cambiaContratto.arg(QStringLiteral("note = 'firmato'"), KC) << nessuno
        << QStringLiteral("(SELECT note FROM vomar_contratti WHERE id = '%1') = 'firmato'").arg(KC);

    // Numbers: one form, unique by year and value.
    QTest::newRow("numero di preventivo di tre cifre")
        << impiegato << nuovoPreventivo(QStringLiteral("PREV/2026/950"))
        << QStringLiteral("Il numero del preventivo va scritto PREV/aaaa/nnnn") << nessuno;
    // The extra zero is an accepted form, but the number is read as year and value: 00001 of 1999
    // is the 0001 that PB already has.
    QTest::newRow("numero di preventivo con uno zero in più")
        << impiegato << nuovoPreventivo(QStringLiteral("PREV/1999/00001"))
        << QStringLiteral("Numero di preventivo già usato") << nessuno;
    // The value 1 is taken in 1999 and free in 2000, so the same final digits are allowed.
    QTest::newRow("stesso numero di preventivo, altro anno")
        << impiegato << nuovoPreventivo(QStringLiteral("PREV/2000/0001")) << nessuno << vero;
    // Made on PA, which may have a contract, so the form of the number is the only thing at fault.
    QTest::newRow("numero di contratto di una cifra")
        << impiegato
        << contratto(QStringLiteral("CONTR/1999/1"), PA, cli1, senzaCantiere, QStringLiteral("1"))
        << QStringLiteral("Il numero del contratto va scritto CONTR/aaaa/nnnn") << nessuno;
    // The same reading as for quotes: 00001 of 1999 is the number of the contract KC.
    QTest::newRow("numero di contratto con uno zero in più")
        << impiegato
        << contratto(QStringLiteral("CONTR/1999/00001"), PA, cli1, senzaCantiere,
                     QStringLiteral("1"))
        << QStringLiteral("Numero di contratto già usato") << nessuno;
    const QString nuovoCantiere = comeIlMotore(
        QStringLiteral("INSERT INTO vomar_cantieri (codice, denominazione) VALUES ('%1', 'x')"));
    QTest::newRow("codice di cantiere di una cifra")
        << impiegato << nuovoCantiere.arg(QStringLiteral("C-1999-1"))
        << QStringLiteral("Il codice del cantiere va scritto C-aaaa-nn") << nessuno;
    // Three digits are an accepted form, yet 001 of 1999 is the value of the fixture's site
    // C-1999-01. The refusal is for the repetition.
    QTest::newRow("codice di cantiere con uno zero in più")
        << impiegato << nuovoCantiere.arg(QStringLiteral("C-1999-001"))
        << QStringLiteral("Codice di cantiere già usato") << nessuno;
    QTest::newRow("codice di cantiere nuovo")
        << impiegato << nuovoCantiere.arg(QStringLiteral("C-1999-02")) << nessuno << vero;

    // The copy of an approved quote is a draft with the same items and totals.
    QTest::newRow("copia di un preventivo approvato")
        << titolare
        << QStringLiteral("SELECT id FROM vomar_duplica_preventivo('%1', 'PREV/1999/0100', "
                          "'copia', current_date);")
               .arg(PA)
        << nessuno
        << QStringLiteral("(SELECT p.stato = 'bozza' AND t.numero_voci = 2 AND t.imponibile = 200 "
                          "FROM vomar_preventivi p JOIN vomar_preventivo_totali t ON "
                          "t.preventivo_id = p.id WHERE p.numero = 'PREV/1999/0100')");

    // One row at a time from a staff session; the rows a delete takes along do not count.
    QTest::newRow("tutti i documenti in una volta")
        << capocantiere << comeIlMotore(QStringLiteral("DELETE FROM vomar_documenti WHERE true"))
        << unaRiga << nessuno;
    // Both items belong to a draft, where deleting one is allowed; the refusal depends on the
    // number of rows.
    QTest::newRow("le voci di una bozza in una volta")
        << impiegato
        << comeIlMotore(
               QStringLiteral("DELETE FROM vomar_preventivo_voci WHERE preventivo_id = '%1'")
                   .arg(PB))
        << unaRiga << nessuno;
    QTest::newRow("le lavorazioni di un cantiere in una volta")
        << titolare
        << comeIlMotore(
               QStringLiteral("DELETE FROM vomar_lavorazioni WHERE cantiere_id = '%1'").arg(CS))
        << unaRiga << nessuno;
    // The counterpart of the refusal above, in the same role. doc-1 comes from the seed and not
    // from the fixture, and the rollback brings it back.
    QTest::newRow("un documento")
        << capocantiere
        << comeIlMotore(QStringLiteral("DELETE FROM vomar_documenti WHERE id = '%1'")
                            .arg(uuidDi(QStringLiteral("doc-1"))))
        << nessuno
        << QStringLiteral("NOT EXISTS (SELECT FROM vomar_documenti WHERE id = '%1')")
               .arg(uuidDi(QStringLiteral("doc-1")));
    // Without a session the limit does not apply. The deletions by number range that other tests
    // use for their cleanup rely on this. The statement is not wrapped, so it ends with its own
    // semicolon.
    QTest::newRow("le lavorazioni di un cantiere, senza sessione")
        << nessuno
        << QStringLiteral("DELETE FROM vomar_lavorazioni WHERE cantiere_id = '%1';").arg(CS)
        << nessuno
        << QStringLiteral("NOT EXISTS (SELECT FROM vomar_lavorazioni WHERE cantiere_id = '%1')")
               .arg(CS);
    // The work items go with the site, while the quote and the contract stay and lose only the
    // reference. PC is approved and KC may not be modified by hand, so clearing the reference has
    // to get past both of those rules.
    QTest::newRow("un cantiere con le sue lavorazioni, preventivi e contratti")
        << impiegato
        << comeIlMotore(QStringLiteral("DELETE FROM vomar_cantieri WHERE id = '%1'").arg(CS))
        << nessuno
        << QStringLiteral("NOT EXISTS (SELECT FROM vomar_lavorazioni WHERE cantiere_id = '%1') "
                          "AND (SELECT cantiere_id IS NULL FROM vomar_preventivi WHERE id = '%2') "
                          "AND (SELECT cantiere_id IS NULL FROM vomar_contratti WHERE id = '%3')")
               .arg(CS, PC, KC);

    // One employee is deleted and two documents and a place in a team follow; again only the row
    // named by the statement counts towards the limit.
    QTest::newRow("un dipendente con i suoi documenti e la sua squadra")
        << capocantiere
        << comeIlMotore(QStringLiteral("DELETE FROM vomar_dipendenti WHERE id = '%1'").arg(DP))
        << nessuno
        << QStringLiteral("NOT EXISTS (SELECT FROM vomar_documenti WHERE dipendente_id = '%1') "
                          "AND NOT EXISTS (SELECT FROM vomar_cantiere_squadra WHERE dipendente_id "
                          "= '%1')")
               .arg(DP);

    // Who changed what.
    QTest::newRow("autore di un inserimento")
        << impiegato
        << comeIlMotore(QStringLiteral("INSERT INTO vomar_clienti (ragione_sociale, creato_da) "
                                       "VALUES ('Nuovo', '%1')")
                            .arg(UTENTE_B))
        << nessuno
        << QStringLiteral("(SELECT creato_da = '%1' AND modificato_da = '%1' AND creato_il = now() "
                          "AND modificato_il = now() FROM vomar_clienti WHERE ragione_sociale = "
                          "'Nuovo')")
               .arg(UTENTE_A);
    // The fixture writes the draft before the session is set, so its creator is null and must
    // remain so. The statement claims UTENTE_B for both columns and neither claim is taken: the
    // last author becomes the session's user.
    QTest::newRow("autore di una modifica")
        << impiegato
        << comeIlMotore(QStringLiteral("UPDATE vomar_preventivi SET note = 'nuova', creato_da = "
                                       "'%1', modificato_da = '%1' WHERE id = '%2'")
                            .arg(UTENTE_B, PB))
        << nessuno
        << QStringLiteral("(SELECT creato_da IS NULL AND modificato_da = '%1' FROM "
                          "vomar_preventivi WHERE id = '%2')")
               .arg(UTENTE_A, PB);
    // The subject sent is the one the draft already has, so it must not appear: the two records
    // hold just the note, from null to 'nuova', and the discount, from 0 to 5. One UPDATE leaves
    // one line of history, with the user and the role of the session. A quote has no parent, hence
    // the null in padre_id.
    QTest::newRow("una modifica nella cronologia")
        << impiegato
        << comeIlMotore(QStringLiteral("UPDATE vomar_preventivi SET note = 'nuova', "
                                       "sconto_percentuale = 5, oggetto = 'prova' WHERE id = '%1'")
                            .arg(PB))
        << nessuno
        << QStringLiteral("(SELECT count(*) = 1 AND bool_and(prima = '{\"note\": null, "
                          "\"sconto_percentuale\": 0}' AND dopo = '{\"note\": \"nuova\", "
                          "\"sconto_percentuale\": 5}' AND utente_id = '%1' AND ruolo = "
                          "'impiegato' AND tabella = 'vomar_preventivi' AND padre_id IS NULL) "
                          "FROM vomar_cronologia WHERE riga_id = '%2' AND operazione = "
                          "'modifica')")
               .arg(UTENTE_A, PB);
    // The relationships autore_modifica and utente read the account's name.
    QTest::newRow("il nome di chi ha cambiato")
        << impiegato
        << comeIlMotore(
               QStringLiteral("UPDATE vomar_preventivi SET note = 'nuova' WHERE id = '%1'").arg(PB))
        << nessuno
        << QStringLiteral("(SELECT u.display_name = 'Anna Ferri' FROM vomar_preventivi p JOIN "
                          "auth.users u ON u.id = p.modificato_da WHERE p.id = '%1') AND (SELECT "
                          "u.display_name = 'Anna Ferri' FROM vomar_cronologia c JOIN auth.users "
                          "u ON u.id = c.utente_id WHERE c.riga_id = '%1' AND c.operazione = "
                          "'modifica')")
               .arg(PB);
    // Both columns are written with the values they hold. There must be no line in the history,
    // and the author of the last change must stay null, as the fixture left it.
    QTest::newRow("una modifica che non cambia nulla")
        << titolare
        << comeIlMotore(
               QStringLiteral("UPDATE vomar_preventivi SET note = note, oggetto = 'prova' WHERE "
                              "id = '%1'")
                   .arg(PB))
        << nessuno
        << QStringLiteral("NOT EXISTS (SELECT FROM vomar_cronologia WHERE riga_id = '%1' AND "
                          "operazione = 'modifica') AND (SELECT modificato_da IS NULL FROM "
                          "vomar_preventivi WHERE id = '%1')")
               .arg(PB);
    // The line carries the quote's id in padre_id, so the history of a quote can be read together
    // with that of its items. For an insertion there is no earlier content and prima is null.
    QTest::newRow("una voce nella cronologia del suo preventivo")
        << impiegato << comeIlMotore(nuovaVoce.arg(PB)) << nessuno
        << QStringLiteral("EXISTS (SELECT FROM vomar_cronologia WHERE padre_id = '%1' AND tabella "
                          "= 'vomar_preventivo_voci' AND operazione = 'inserimento' AND prima IS "
                          "NULL AND dopo ->> 'descrizione' = 'nuova' AND utente_id = '%2')")
               .arg(PB, UTENTE_A);
    // The draft and its two items make three lines. Each keeps the deleted record in prima, under
    // its own id, and has nothing in dopo.
    QTest::newRow("un'eliminazione nella cronologia")
        << impiegato << elimina.arg(PB) << nessuno
        << QStringLiteral("(SELECT count(*) = 3 AND bool_and(dopo IS NULL AND prima ->> 'id' = "
                          "riga_id::text) FROM vomar_cronologia WHERE (riga_id = '%1' OR "
                          "padre_id = '%1') AND operazione = 'eliminazione')")
               .arg(PB);
    // The parent is whichever of the two holders the document has, an employee or a subcontractor,
    // so the condition does not depend on which one doc-1 belongs to.
    QTest::newRow("un documento nella cronologia del suo titolare")
        << capocantiere
        << comeIlMotore(QStringLiteral("UPDATE vomar_documenti SET note = 'rinnovato' WHERE id = "
                                       "'%1'")
                            .arg(uuidDi(QStringLiteral("doc-1"))))
        << nessuno
        << QStringLiteral(
               "(SELECT padre_id = coalesce(d.dipendente_id, d.subappaltatore_id) AND "
               "c.ruolo = 'capocantiere' FROM vomar_cronologia c JOIN vomar_documenti "
               "d ON d.id = c.riga_id WHERE c.riga_id = '%1' AND c.operazione = 'modifica')")
               .arg(uuidDi(QStringLiteral("doc-1")));
}

// Runs the fixture, the session, the statement and the final condition as one script in one
// transaction that ends in a rollback. When the statement is refused, psql stops there and closing
// the connection discards the transaction just the same.
void TestBackendDatabase::regole()
{
    QFETCH(QString, ruolo);
    QFETCH(QString, istruzione);
    QFETCH(QString, atteso);
    QFETCH(QString, dopo);
    // The engine puts the session in the transaction's settings before the statement.
    const QString sessione =
        ruolo.isEmpty()
            ? QString()
            : QStringLiteral("SELECT set_config('hasura.user', '{\"x-hasura-role\": \"%1\", "
                             "\"x-hasura-user-id\": \"%2\"}', true);\n")
                  .arg(ruolo, UTENTE_A);
    // VERBOSITY verbose adds the error code that the last check reads. \\o sends the results of
    // the fixture and of the statement to /dev/null, while \\echo still prints, and the second \\o
    // opens the output again for the condition. The session comes after the fixture, so the
    // records are built without a role. Inside one transaction now() does not move, which the case
    // on an insertion's author needs. arg applies only to the last piece, so a percent sign
    // elsewhere is left alone.
    const QString sql = QStringLiteral("\\set VERBOSITY verbose\n\\o /dev/null\nBEGIN;\n") +
                        fixtureRegole() + QStringLiteral("\\echo preparato\n") + sessione +
                        istruzione +
                        QStringLiteral("\n\\o\nSELECT (%1)::text;\nROLLBACK;\n")
                            .arg(dopo.isEmpty() ? QStringLiteral("true") : dopo);
    const Esito esito = psql(sql);
    // The marker proves that the fixture went through. Without it an error while building the
    // records could be taken for the refusal of the statement.
    QVERIFY2(esito.uscita.startsWith(QStringLiteral("preparato")), qPrintable(esito.errori));
    if (atteso.isEmpty()) {
        QVERIFY2(esito.riuscito, qPrintable(esito.errori));
        // The marker and the condition are the whole output. A condition that is null prints an
        // empty line, which trimming removes, and so fails like a false one.
        QCOMPARE(esito.uscita, QStringLiteral("preparato\ntrue"));
        return;
    }
    // For a refusal the script has to stop at the statement; an accepted one would go on to the
    // condition, and its output is what the failure prints.
    QVERIFY2(!esito.riuscito, qPrintable(esito.uscita));
    // A refusal of the rules is a check violation (class 23: the engine passes its text on).
    const QString testo = atteso.startsWith(u"orvek:")
                              ? QStringLiteral("23514: ") + atteso
                              : QLatin1Char('"') + atteso + QLatin1Char('"');
    // The rules' texts are searched together with the code 23514, the names of constraints within
    // double quotes, as PostgreSQL prints them.
    QVERIFY2(esito.errori.contains(testo), qPrintable(esito.errori));
}

// The tests need an application object without a graphical interface, so they also run where there
// is no display.
QTEST_GUILESS_MAIN(TestBackendDatabase)
#include "tst_backend_database.moc"
