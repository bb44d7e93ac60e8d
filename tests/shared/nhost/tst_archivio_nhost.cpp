/*
 * Runs the archive client against a loopback server and checks both sides of each call: the
 * request that arrives and the value or message that comes back. Before each test a new bench
 * signs in, so the server has already received one request and the archive calls carry a known
 * token. Uploads are checked by taking the multipart body apart again, failures by comparing the
 * text shown to the user. Failures that no server reply can cause are thrown locally and passed
 * straight to messaggioArchivio.
 */
#include "banco_nhost.h"
#include "shared/nhost/archivio_nhost.h"
#include "support/registro_test.h"

#include <QTest>

#include <stdexcept>

using namespace orvek;
using namespace orvek::test;

namespace {

// The same text that EsitoAvviato gives when it holds no exception. Comparing against it, instead
// of testing a flag, makes a failing test print the real error.
const auto NESSUN_ERRORE = QStringLiteral("(nessun errore)");

// One part of the form: the two header values are trimmed, the body is kept byte for byte.
struct Parte {
    QByteArray disposizione;
    QByteArray tipo;
    QByteArray corpo;
};

// The parts of a multipart/form-data body, by the name in their Content-Disposition.
QMap<QByteArray, Parte> partiDelModulo(const RichiestaRicevuta& richiesta)
{
    const auto tipo = richiesta.intestazione("content-type");
    const auto inizio = tipo.indexOf("boundary=");
    // A request that is not a form gives an empty map, which then fails the comparison of the part
    // names.
    if (!tipo.startsWith("multipart/form-data") || inizio < 0)
        return {};
    // Takes all that follows "boundary=" (9 characters), so the boundary must be the last
    // parameter of the header. The quotes that may surround it are not part of it.
    QByteArray confine = tipo.mid(inizio + 9);
    if (confine.startsWith('"'))
        confine = confine.mid(1, confine.size() - 2);
    // Sorted by name, so keys() tells which parts arrived but not in what order; a repeated name
    // would keep the last part.
    QMap<QByteArray, Parte> parti;
    qsizetype posizione = richiesta.corpo.indexOf("--" + confine);
    while (posizione >= 0) {
        // Just past the two hyphens and the boundary. What follows is a line break before a part,
        // or "--" after the last one.
        const auto inizioParte = posizione + confine.size() + 2;
        if (richiesta.corpo.mid(inizioParte, 2) == "--")
            break;
        // The line break before a boundary belongs to the boundary, so it is searched for together
        // with it and stays out of the body.
        const auto prossima = richiesta.corpo.indexOf("\r\n--" + confine, inizioParte);
        if (prossima < 0)
            break;
        // The 2 skips the line break that ends the boundary line, at the start and again in the
        // length.
        const auto parte = richiesta.corpo.mid(inizioParte + 2, prossima - inizioParte - 2);
        const auto fineTestata = parte.indexOf("\r\n\r\n");
        Parte letta;
        // Splitting on the line feed leaves a carriage return at the end of each line, which
        // trimmed() removes. The numbers 20 and 13 are the lengths of the two header names with
        // their colon.
        for (const auto& riga : parte.left(fineTestata).split('\n')) {
            const auto pulita = riga.trimmed();
            if (pulita.toLower().startsWith("content-disposition:"))
                letta.disposizione = pulita.mid(20).trimmed();
            else if (pulita.toLower().startsWith("content-type:"))
                letta.tipo = pulita.mid(13).trimmed();
        }
        letta.corpo = parte.mid(fineTestata + 4);
        // Finds the field name and not the file name only because name comes first: filename="
        // contains the same text. In form-data; name="file[]" the match is at 11, the value starts
        // at 17 and the closing quote is at 23, so 23 - 11 - 6 gives the 6 characters of file[].
        const auto nome = letta.disposizione.indexOf("name=\"");
        const auto fineNome = letta.disposizione.indexOf('"', nome + 6);
        parti.insert(letta.disposizione.mid(nome + 6, fineNome - nome - 6), letta);
        // Skips the line break, so that posizione points at the hyphens of the next boundary, as
        // it did after the first search.
        posizione = prossima + 2;
    }
    return parti;
}

// One entry of the upload reply. Type and bucket are fixed whatever was sent, since the tests
// compare only id, name and size.
QJsonObject fileCaricato(const QString& id, const QString& nome, qint64 dimensione)
{
    return QJsonObject{{u"id"_qs, id},
                       {u"name"_qs, nome},
                       {u"size"_qs, dimensione},
                       {u"mimeType"_qs, u"application/pdf"_qs},
                       {u"bucketId"_qs, u"documenti"_qs},
                       {u"isUploaded"_qs, true}};
}

// The failures messaggioArchivio may meet that no reply of the server produces.
std::exception_ptr fallimento(const QString& tipo)
{
    // Throwing and catching gives a real exception_ptr for each kind, including a value that is no
    // exception class.
    try {
        if (tipo == u"eccezione standard")
            throw std::runtime_error("disco pieno");
        if (tipo == u"eccezione standard senza testo")
            throw std::runtime_error("");
        if (tipo == u"errore senza messaggio")
            throw Errore(QString());
        // The error object is there but empty, so the only thing left to report is the status.
        if (tipo == u"risposta senza spiegazione")
            throw ErroreRisposta(500, QJsonObject{{u"error"_qs, QJsonObject()}});
        if (tipo == u"valore qualsiasi")
            throw 42;
    } catch (...) {
        return std::current_exception();
    }
    // Reached when tipo matches no branch, which is how the "nessuno" row obtains a null pointer.
    return nullptr;
}

} // namespace

// Each test gets its own server, client and sign-in from init, so prepared replies and received
// requests do not carry over from one row to the next.
class TestArchivioNhost : public QObject {
    Q_OBJECT

    std::unique_ptr<Banco> m_banco;
    // Shares the client owned by the bench, except in serverIrraggiungibile, which replaces it
    // with one aimed at a closed port.
    std::unique_ptr<ArchivioNhost> m_archivio;
    // The access token handed out at sign-in; the tests expect it as the bearer of each request
    // they inspect.
    QString m_accesso;

    // Every failure of an archive operation, run through the interface.
    QString messaggioDi(const QString& operazione)
    {
        // The calls go through the base class, so they also cover its default bucket.
        Archivio& archivio = *m_archivio;
        if (operazione == u"carica")
            return esegui(archivio.carica(FileDaCaricare{u"a.pdf"_qs, u"application/pdf"_qs, "%"}))
                ->messaggio();
        if (operazione == u"url")
            return esegui(archivio.url(u"f-1"_qs))->messaggio();
        // Any other name ends here. The id f-1 is also written in the paths that the tests prepare
        // on the server, so the two must change together.
        return esegui(archivio.elimina(u"f-1"_qs))->messaggio();
    }

private Q_SLOTS:
    void init()
    {
        // The order matters: the bench must be listening before a reply is prepared, and the reply
        // must be ready before accedi asks for it.
        m_banco = std::make_unique<Banco>();
        QVERIFY(m_banco->avviato);
        m_accesso = tokenDiProva(QStringLiteral("a1"));
        m_banco->preparaAccesso(m_accesso, QStringLiteral("r1"));
        QVERIFY(m_banco->accedi());
        m_archivio = std::make_unique<ArchivioNhost>(m_banco->client);
    }
    void cleanup()
    {
        // The archive goes before the bench whose client it uses. Destroying the bench also puts
        // back the clock, the allowed origin and the settings, which are shared by the whole
        // process.
        m_archivio.reset();
        m_banco.reset();
    }

    void caricaUnFileNelBucket_data()
    {
        QTest::addColumn<QString>("bucket");
        QTest::addColumn<QByteArray>("bucketInviato");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QByteArray>("tipoInviato");
        QTest::addColumn<QByteArray>("nomeInviato");

        // The null bucket means that the call leaves the argument out, and the upload must then
        // name "default".
        QTest::newRow("bucket predefinito")
            << QString() << QByteArray("default") << "durc.pdf"
            << "application/pdf" << QByteArray("application/pdf") << QByteArray("durc.pdf");
        QTest::newRow("documenti")
            << "documenti" << QByteArray("documenti") << "visura.pdf"
            << "application/pdf" << QByteArray("application/pdf") << QByteArray("visura.pdf");
        // The accented letter must travel as plain UTF-8 bytes, with no escaping.
        QTest::newRow("foto del cantiere con nome accentato")
            << "cantieri" << QByteArray("cantieri") << "getto solaio è ok.jpg"
            << "image/jpeg" << QByteArray("image/jpeg")
            << QString(u"getto solaio è ok.jpg"_qs).toUtf8();
        // A bare quote would end the file name early, so it is expected as %22. An empty type must
        // become the generic binary one.
        QTest::newRow("virgolette nel nome e tipo ignoto")
            << "documenti" << QByteArray("documenti") << "a\"b.bin" << QString()
            << QByteArray("application/octet-stream") << QByteArray("a%22b.bin");
    }
    void caricaUnFileNelBucket()
    {
        QFETCH(QString, bucket);
        QFETCH(QByteArray, bucketInviato);
        QFETCH(QString, nome);
        QFETCH(QString, tipo);
        QFETCH(QByteArray, tipoInviato);
        QFETCH(QByteArray, nomeInviato);
        // The content holds a zero byte and a line that starts with two hyphens, to show that
        // neither cuts the upload short. The length is given because the constructor would
        // otherwise stop at the zero.
        QByteArray contenuto("%PDF-1.4\r\n--non un confine\r\n\0fine", 32);
        // The reply lists two files, and the result must come from the first.
        m_banco->server.preparaJson(
            "POST", "/storage/v1/files", 201,
            QJsonObject{
                {u"processedFiles"_qs, QJsonArray{fileCaricato(u"f-9"_qs, nome, contenuto.size()),
                                                  fileCaricato(u"f-altro"_qs, u"altro"_qs, 1)}}});
        Archivio& archivio = *m_archivio;
        const FileDaCaricare file{nome, tipo, contenuto};

        // Tests for null, not for empty: only the row without a bucket takes the shorter call.
        const auto esito =
            esegui(bucket.isNull() ? archivio.carica(file) : archivio.carica(file, bucket));

        // Must come first: it leaves the test on failure, when valore is empty and the lines below
        // could not read it.
        QCOMPARE(esito->messaggio(), NESSUN_ERRORE);
        QCOMPARE(esito->valore->id, u"f-9"_qs);
        QCOMPARE(esito->valore->nome, nome);
        QCOMPARE(esito->valore->dimensione, contenuto.size());
        const auto inviate = m_banco->ricevute("POST", "/storage/v1/files");
        QCOMPARE(inviate.size(), 1);
        QCOMPARE(inviate.first().intestazione("authorization"), bearer(m_accesso));
        const auto parti = partiDelModulo(inviate.first());
        // Exactly these two parts, in the map's alphabetical order.
        QCOMPARE(parti.keys(), (QList<QByteArray>{"bucket-id", "file[]"}));
        QCOMPARE(parti.value("bucket-id").corpo, bucketInviato);
        QCOMPARE(parti.value("file[]").disposizione,
                 "form-data; name=\"file[]\"; filename=\"" + nomeInviato + '"');
        QCOMPARE(parti.value("file[]").tipo, tipoInviato);
        QCOMPARE(parti.value("file[]").corpo, contenuto);
    }

    void indirizzoFirmato_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("percorso");

        QTest::newRow("identificativo")
            << "3f1c-77" << QByteArray("/storage/v1/files/3f1c-77/presignedurl");
        // The slashes must be encoded so that the id stays one path segment. Sent bare, a/../b
        // would resolve to b and ask for another file.
        QTest::newRow("barre codificate")
            << "a/../b" << QByteArray("/storage/v1/files/a%2F..%2Fb/presignedurl");
    }
    void indirizzoFirmato()
    {
        QFETCH(QString, id);
        QFETCH(QByteArray, percorso);
        // The signature contains %2B, which QUrl keeps distinct from a plus sign, so the
        // comparison below fails if the address is decoded on the way.
        const auto firmato = QStringLiteral(
            "https://p.storage.eu-central-1.nhost.run/v1/files/x/presignedurl/contents?"
            "X-Amz-Signature=ab%2Bcd&X-Amz-Expires=30");
        m_banco->server.preparaJson("GET", percorso, 200,
                                    QJsonObject{{u"url"_qs, firmato}, {u"expiration"_qs, 30}});

        const auto esito = esegui(m_archivio->url(id));

        QCOMPARE(esito->messaggio(), NESSUN_ERRORE);
        QCOMPARE(*esito->valore, QUrl(firmato));
        // Looked up by the encoded path, so this also proves how the id was written in the
        // request.
        const auto inviate = m_banco->ricevute("GET", percorso);
        QCOMPARE(inviate.size(), 1);
        QCOMPARE(inviate.first().intestazione("authorization"), bearer(m_accesso));
    }

    void eliminaIlFile()
    {
        // A 204 has no body, so elimina must succeed without trying to read JSON from it.
        RispostaPreparata vuota;
        vuota.stato = 204;
        m_banco->server.prepara("DELETE", "/storage/v1/files/f-1", vuota);

        const auto esito = esegui(m_archivio->elimina(u"f-1"_qs));

        QCOMPARE(esito->messaggio(), NESSUN_ERRORE);
        const auto inviate = m_banco->ricevute("DELETE", "/storage/v1/files/f-1");
        QCOMPARE(inviate.size(), 1);
        QCOMPARE(inviate.first().intestazione("authorization"), bearer(m_accesso));
    }

    void messaggiDelleRispostePerOperazione_data()
    {
        QTest::addColumn<QString>("operazione");
        QTest::addColumn<int>("stato");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<QString>("messaggio");

        // Eight replies for each of three operations give 24 rows, and the four added after the
        // loop make 28. All three operations must explain the same reply with the same words.
        for (const auto& operazione : {u"carica"_qs, u"url"_qs, u"elimina"_qs}) {
            // Opens a row and fills its first column; the caller appends status, body and expected
            // message, in the order of the columns.
            const auto riga = [&](const char* caso) -> QTestData& {
                return QTest::addRow("%s: %s", qPrintable(operazione), caso) << operazione;
            };
            riga("error oggetto con message")
                << 400 << QByteArray(R"({"error":{"message":"file troppo grande"}})")
                << "file troppo grande";
            // When error is itself a text it wins over the message beside it.
            riga("error come testo")
                << 403 << QByteArray(R"({"error":"bucket non consentito","message":"altro"})")
                << "bucket non consentito";
            riga("solo message") << 401 << QByteArray(R"({"message":"token scaduto"})")
                                 << "token scaduto";
            // A message inside error that is not text is passed over, and the outer one is used.
            riga("message di error non testo")
                << 400 << QByteArray(R"({"error":{"message":42},"message":"secondo"})")
                << "secondo";
            riga("error oggetto senza message") << 400 << QByteArray(R"({"error":{"code":"x"}})")
                                                << "Il server ha risposto con l'errore HTTP 400.";
            riga("corpo non oggetto") << 500 << QByteArray("Internal Server Error")
                                      << "Il server ha risposto con l'errore HTTP 500.";
            riga("corpo JSON array") << 502 << QByteArray(R"(["error"])")
                                     << "Il server ha risposto con l'errore HTTP 502.";
            riga("corpo vuoto") << 503 << QByteArray()
                                << "Il server ha risposto con l'errore HTTP 503.";
        }
        // From here on the status is a success, and it is the body that lacks what the operation
        // needs.
        QTest::newRow("carica: nessun file restituito")
            << u"carica"_qs << 201 << QByteArray(R"({"processedFiles":[]})")
            << "Il caricamento non ha restituito alcun file.";
        QTest::newRow("carica: processedFiles mancante")
            << u"carica"_qs << 201 << QByteArray(R"({})")
            << "Il caricamento non ha restituito alcun file.";
        QTest::newRow("carica: risposta non leggibile")
            << u"carica"_qs << 201 << QByteArray("ok") << "Risposta del server non leggibile.";
        QTest::newRow("url: indirizzo mancante")
            << u"url"_qs << 200 << QByteArray(R"({"expiration":30})")
            << "Risposta del server non leggibile.";
    }
    void messaggiDelleRispostePerOperazione()
    {
        QFETCH(QString, operazione);
        QFETCH(int, stato);
        QFETCH(QByteArray, corpo);
        QFETCH(QString, messaggio);
        RispostaPreparata risposta;
        risposta.stato = stato;
        risposta.corpo = corpo;
        // The reply has to wait on the exact method and path that messaggioDi will call.
        if (operazione == u"carica")
            m_banco->server.prepara("POST", "/storage/v1/files", risposta);
        else if (operazione == u"url")
            m_banco->server.prepara("GET", "/storage/v1/files/f-1/presignedurl", risposta);
        else
            m_banco->server.prepara("DELETE", "/storage/v1/files/f-1", risposta);

        QCOMPARE(messaggioDi(operazione), messaggio);
        // This holds for the 401 row as well: the refusal leads to neither a token renewal nor a
        // second attempt.
        QCOMPARE(m_banco->server.ricevute().size(), 2); // the sign-in and this call
    }

    void serverIrraggiungibile_data()
    {
        QTest::addColumn<QString>("operazione");
        QTest::newRow("carica") << u"carica"_qs;
        QTest::newRow("url") << u"url"_qs;
        QTest::newRow("elimina") << u"elimina"_qs;
    }
    // Nothing listens there, and no connection is left from an earlier request: a write sent
    // on a connection the server has just dropped is a lost write, not an unreachable server.
    void serverIrraggiungibile()
    {
        QFETCH(QString, operazione);
        const auto chiusa = baseChiusa();
        // The closed port is a different origin from the bench's server, so it is allowed
        // separately before the new client uses it.
        QVERIFY(Rete::processo().consentiOrigineDiProva(chiusa));
        m_archivio = std::make_unique<ArchivioNhost>(std::make_shared<ClientNhost>(
            Banco::indirizzi(chiusa), Rete::processo(), m_banco->segreti));

        // The wording is the same for all three operations, although they use different methods.
        QCOMPARE(messaggioDi(operazione),
                 QStringLiteral("Impossibile contattare il server: connessione rifiutata."));
    }

    void messaggioDiAltriFallimenti_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("messaggio");

        QTest::newRow("eccezione standard") << "eccezione standard"
                                            << "disco pieno";
        QTest::newRow("eccezione standard senza testo") << "eccezione standard senza testo"
                                                        << "Caricamento del file non riuscito.";
        QTest::newRow("errore senza messaggio") << "errore senza messaggio"
                                                << "Caricamento del file non riuscito.";
        QTest::newRow("risposta senza spiegazione")
            << "risposta senza spiegazione"
            << "Il server ha risposto con l'errore HTTP 500.";
        // Nothing can be read from a thrown number, so the general text is expected, as for an
        // exception with an empty message.
        QTest::newRow("valore qualsiasi") << "valore qualsiasi"
                                          << "Caricamento del file non riuscito.";
        // No branch of fallimento knows this name, so messaggioArchivio receives a null pointer
        // and must still give a text.
        QTest::newRow("nessun fallimento") << "nessuno"
                                           << "Caricamento del file non riuscito.";
    }
    void messaggioDiAltriFallimenti()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, messaggio);
        // Calls the function directly; the server plays no part beyond the sign-in done by init.
        QCOMPARE(messaggioArchivio(fallimento(tipo)), messaggio);
    }
};

ORVEK_TEST(TestArchivioNhost)

#include "tst_archivio_nhost.moc"
