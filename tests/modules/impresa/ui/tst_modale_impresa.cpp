// The firm's dialog over the demonstration backend: what each role may do, the checks under
// the fields, the save and its failure, the logo.
#include "modules/impresa/ui/modale_impresa.h"
#include "shared/ui/button.h"
#include "shared/ui/campo.h"
#include "shared/ui/stati.h"
#include "shell/dialoghi.h"
#include "support/accessibilita_prova.h"
#include "support/attesa.h"
#include "support/banco_schermate.h"
#include "support/registro_test.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace orvek;
using namespace orvek::impresa;
using namespace Qt::StringLiterals;

// Lets Ruolo be a column type in ruoli_data(): Qt Test stores and fetches row values through the
// meta-type system.
Q_DECLARE_METATYPE(orvek::Ruolo)

namespace {

// The visible labels double as lookup keys, because campo() is asked for a field by its label. A
// label reworded in the dialog has to be reworded here and in the tests below too, or the lookup
// no longer matches.
const QStringList ETICHETTE{
    u"Ragione sociale"_s, u"Indirizzo"_s, u"CAP"_s,    u"Comune"_s, u"Prov."_s, u"Partita IVA"_s,
    u"Codice fiscale"_s,  u"Telefono"_s,  u"E-mail"_s, u"PEC"_s,    u"IBAN"_s};

// The dialog open on the dataset's firm, its fields filled.
struct Banco {
    // The login comes first, so the dialog is built and opened with the role already in force. The
    // firm's data arrives after apri() returns, which is why the tests wait on compilato() with
    // QTRY_VERIFY before they read or type.
    explicit Banco(Ruolo ruolo)
    {
        banco.accedi(ruolo);
        dialogo = std::make_unique<ModaleImpresa>();
        dialogo->apri();
    }
    // Takes the company name as the sign that loading has reached the form. It must equal the name
    // in the demonstration dataset, otherwise the waits built on it time out.
    bool compilato() const
    {
        return dialogo->campo(u"Ragione sociale"_s)->testo() == u"Bertoli Costruzioni S.r.l."_s;
    }
    // Sends key events instead of calling setText(), so the line edit reacts as it does to a user,
    // textEdited signal included. Select all plus Backspace empties the field first; with an empty
    // text nothing more is typed and the field stays empty, which salvataggio() uses to clear the
    // phone number.
    void scrivi(const QString& etichetta, const QString& testo) const
    {
        QLineEdit* campo = dialogo->campo(etichetta)->campo();
        campo->setFocus();
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Backspace);
        QTest::keyClicks(campo, testo);
    }

    // Declared before the dialog on purpose: members are destroyed in reverse order, so the dialog
    // goes away while the backend it talks to still exists.
    test::BancoSchermate banco{std::chrono::milliseconds(5)};
    std::unique_ptr<ModaleImpresa> dialogo;
};

// Draws a 240×80 picture and hands its path back, so the call can sit inside
// prossimoFileDaAprire(). The size is what logo() later compares, in the preview, in the archive
// and after reopening; change it in all of those places together.
QString scriviPng(const QString& percorso)
{
    QImage immagine(240, 80, QImage::Format_ARGB32);
    immagine.fill(Qt::transparent);
    QPainter pittore(&immagine);
    pittore.fillRect(10, 10, 60, 60, QColor(0xE8, 0x6A, 0x17));
    // Painting has to end before the image is saved; left to its destructor, the painter would
    // still be active on the image during save().
    pittore.end();
    immagine.save(percorso, "PNG");
    return percorso;
}

} // namespace

class TestModaleImpresa : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test function and each data row, failed ones included. The
    // Dialoghi calls are static, so a file queued by one test would otherwise be able to reach the
    // next.
    void cleanup() { shell::Dialoghi::azzera(); }

    void ruoli_data()
    {
        QTest::addColumn<Ruolo>("ruolo");
        QTest::addColumn<bool>("modifica");
        QTest::newRow("titolare") << Ruolo::Titolare << true;
        QTest::newRow("impiegato") << Ruolo::Impiegato << false;
        QTest::newRow("capocantiere") << Ruolo::Capocantiere << false;
    }
    // Every role sees the firm; only the owner may change it.
    void ruoli()
    {
        QFETCH(Ruolo, ruolo);
        QFETCH(bool, modifica);
        Banco b(ruolo);
        QTRY_VERIFY(b.compilato());
        QCOMPARE(b.dialogo->modificabile(), modifica);
        // The field shows the IBAN in groups of four, while the stored form has no spaces, as
        // salvataggio() checks.
        QCOMPARE(b.dialogo->campo(u"IBAN"_s)->testo(), u"IT81 X086 9254 3200 0000 0123 901"_s);
        for (const QString& etichetta : ETICHETTE)
            QCOMPARE(b.dialogo->campo(etichetta)->isEnabled(), modifica);
        // The two buttons are withheld in different ways: for a role that can't edit, the save
        // button doesn't exist at all, while the logo button exists but is hidden.
        QCOMPARE(b.dialogo->findChild<ui::Button*>(u"salvaImpresa"_s) != nullptr, modifica);
        // isVisibleTo() asks about visibility relative to the dialog, so the answer doesn't depend
        // on whether the dialog's own ancestors are shown.
        QCOMPARE(b.dialogo->pulsanteLogo()->isVisibleTo(b.dialogo.get()), modifica);
        const auto* chiudi = b.dialogo->findChild<ui::Button*>(u"chiudiImpresa"_s);
        QVERIFY(chiudi);
        QCOMPARE(chiudi->text(), modifica ? u"Annulla"_s : u"Chiudi"_s);
        VERIFICA_ACCESSIBILE(b.dialogo.get());
    }

    // Each row gives a field, a wrong text, the exact message expected for it and a text that must
    // then be accepted. Some accepted texts also show which spellings are tolerated.
    void controlli_data()
    {
        QTest::addColumn<QString>("etichetta");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("messaggio");
        QTest::addColumn<QString>("corretto");
        // The last digit is the check digit. For 0372918017 the digits in odd places add up to 25
        // and the doubled ones, less 9 when above 9, to 17; 42 needs 8 to reach a multiple of ten,
        // so 178 passes and 179 doesn't.
        QTest::newRow("partita IVA con la cifra di controllo sbagliata")
            << u"Partita IVA"_s << u"03729180179"_s
            << u"La partita IVA non è valida: la cifra di controllo non corrisponde."_s
            << u"03729180178"_s;
        // Ten digits must be reported as a wrong length, not as a wrong check digit. The corrected
        // text has spaces in it, so they don't count towards the 11.
        QTest::newRow("partita IVA di dieci cifre")
            << u"Partita IVA"_s << u"0372918017"_s << u"La partita IVA deve avere 11 cifre."_s
            << u"037 2918 0178"_s;
        // The length is right, so only the check digits can reject it: moved to the end as the
        // IBAN rule asks, the number leaves remainder 1 modulo 97 when it ends in 901 and 28 when
        // it ends in 902.
        QTest::newRow("IBAN con una cifra cambiata")
            << u"IBAN"_s << u"IT81 X086 9254 3200 0000 0123 902"_s
            << u"L’IBAN non è valido: le cifre di controllo non corrispondono."_s
            << u"IT81 X086 9254 3200 0000 0123 901"_s;
        // The message counts what was typed, here 25 characters. The corrected IBAN is in small
        // letters, which must be accepted.
        QTest::newRow("IBAN corto") << u"IBAN"_s << u"IT81X08692543200000001239"_s
                                    << u"Un IBAN IT ha 27 caratteri: ne sono stati scritti 25."_s
                                    << u"it60x0542811101000000123456"_s;
        QTest::newRow("e-mail senza dominio")
            << u"E-mail"_s << u"info@bertoli"_s
            << u"L’indirizzo e-mail non è valido (es. info@impresa.it)."_s << u"info@bertoli.it"_s;
        QTest::newRow("PEC senza chiocciola")
            << u"PEC"_s << u"bertoli.pec.it"_s
            << u"L’indirizzo PEC non è valido (es. impresa@pec.it)."_s << u"bertoli@pec.it"_s;
        // A single space counts as empty, so the name is judged without its surrounding blanks.
        QTest::newRow("ragione sociale vuota")
            << u"Ragione sociale"_s << u" "_s << u"Indica la ragione sociale dell’impresa."_s
            << u"Bertoli S.r.l."_s;
    }
    // A wrong field says why under itself and nothing is sent; fixed, the message goes.
    void controlli()
    {
        QFETCH(QString, etichetta);
        QFETCH(QString, testo);
        QFETCH(QString, messaggio);
        QFETCH(QString, corretto);
        Banco b(Ruolo::Titolare);
        QTRY_VERIFY(b.compilato());
        // A copy of the row taken before the click, to prove below that the rejected save left the
        // store as it was.
        const QJsonObject prima = b.banco.store().impresa.first();
        b.scrivi(etichetta, testo);
        b.dialogo->pulsanteSalva()->click();
        ui::Input* campo = b.dialogo->campo(etichetta);
        // Read straight after the click with no waiting: the checks run inside the click itself,
        // before any request could start.
        QCOMPARE(campo->errore(), messaggio);
        QVERIFY(campo->nota()->isVisible());
        QCOMPARE(campo->nota()->text(), messaggio);
        // The rejected save also moves the focus into the faulty field, so the user can correct it
        // at once.
        QCOMPARE(b.dialogo->focusWidget(), campo->campo());
        QVERIFY(b.dialogo->aperta());
        QVERIFY(!b.dialogo->pulsanteSalva()->inCaricamento());
        QCOMPARE(b.banco.store().impresa.first(), prima);
        VERIFICA_ACCESSIBILE(b.dialogo.get());

        // Typing the right value takes the message away at once, and then it saves.
        b.scrivi(etichetta, corretto);
        QCOMPARE(campo->errore(), QString());
        b.dialogo->pulsanteSalva()->click();
        QTRY_VERIFY(!b.dialogo->aperta());
    }

    void salvataggio()
    {
        Banco b(Ruolo::Titolare);
        QTRY_VERIFY(b.compilato());
        b.scrivi(u"Comune"_s, u"Gussago"_s);
        b.scrivi(u"CAP"_s, u"25064"_s);
        b.scrivi(u"IBAN"_s, u"it60 x054 2811 1010 0000 0123 456"_s);
        b.scrivi(u"Telefono"_s, QString());
        b.dialogo->pulsanteSalva()->click();
        // Must be checked right after the click, before the event loop runs again; once the answer
        // arrives the dialog closes and the loading state is gone.
        QVERIFY(b.dialogo->pulsanteSalva()->inCaricamento());
        QTRY_VERIFY(!b.dialogo->aperta());
        const QJsonObject riga = b.banco.store().impresa.first();
        QCOMPARE(riga.value(u"citta"), QJsonValue(u"Gussago"_s));
        QCOMPARE(riga.value(u"cap"), QJsonValue(u"25064"_s));
        // Stored as the bank writes it: capitals, no spaces.
        QCOMPARE(riga.value(u"iban"), QJsonValue(u"IT60X0542811101000000123456"_s));
        // An emptied optional field is stored as null, not as an empty string.
        QVERIFY(riga.value(u"telefono").isNull());
        // A field nobody touched must come through the save unchanged.
        QCOMPARE(riga.value(u"ragione_sociale"), QJsonValue(u"Bertoli Costruzioni S.r.l."_s));
    }

    // The row went away while the dialog was open: the save fails, says so, and keeps the form.
    void salvataggioFallito()
    {
        Banco b(Ruolo::Titolare);
        QTRY_VERIFY(b.compilato());
        // Changes the id directly in the store, after the dialog has loaded the old one. The save
        // then addresses a row that no longer matches, which gives a failure without breaking the
        // transport.
        b.banco.store().impresa.first().insert(u"id"_s, u"imp-altra"_s);
        b.scrivi(u"Comune"_s, u"Gussago"_s);
        b.dialogo->pulsanteSalva()->click();
        QTRY_VERIFY(b.dialogo->erroreSalvataggio());
        QVERIFY(b.dialogo->erroreSalvataggio()->testo().contains(u"non sono stati trovati"_s));
        QVERIFY(b.dialogo->aperta());
        QVERIFY(!b.dialogo->pulsanteSalva()->inCaricamento());
        // Both sides are checked: the form keeps the typed town so the user can try again, and the
        // store still holds the old one.
        QCOMPARE(b.dialogo->campo(u"Comune"_s)->testo(), u"Gussago"_s);
        QCOMPARE(b.banco.store().impresa.first().value(u"citta"), QJsonValue(u"Roncadelle"_s));
        VERIFICA_ACCESSIBILE(b.dialogo.get());
    }

    // A chosen logo is stored in the "documenti" archive on save and the row refers to it; the
    // next opening shows it.
    void logo()
    {
        QTemporaryDir cartella;
        Banco b(Ruolo::Titolare);
        QTRY_VERIFY(b.compilato());
        // A filled form isn't enough here: the logo button has its own enabled state, so it is
        // waited for separately.
        QTRY_VERIFY(b.dialogo->pulsanteLogo()->isEnabled());
        // Queues the answer for the next file choice; it has to be set before the click that asks
        // for it.
        shell::Dialoghi::prossimoFileDaAprire(scriviPng(cartella.filePath(u"logo.png"_s)));
        b.dialogo->pulsanteLogo()->click();
        // The preview is there as soon as the click returns, before anything is saved.
        QCOMPARE(b.dialogo->logo().size(), QSize(240, 80));
        b.dialogo->pulsanteSalva()->click();
        QTRY_VERIFY(!b.dialogo->aperta());
        const QJsonValue fileId = b.banco.store().impresa.first().value(u"logo_file_id");
        QVERIFY(fileId.isString());
        // Follows the stored id the whole way, from id to address to bytes to decoded image, so a
        // dangling reference or a damaged upload fails the test.
        const QUrl indirizzo = test::attendi(archivioAttivo()->url(fileId.toString()));
        const auto file = archivioAttivo()->leggiInMemoria(indirizzo);
        QVERIFY(file);
        QCOMPARE(QImage::fromData(file->contenuto).size(), QSize(240, 80));

        b.dialogo->apri();
        QTRY_COMPARE(b.dialogo->logo().size(), QSize(240, 80));
        VERIFICA_ACCESSIBILE(b.dialogo.get());
    }

    // The file is called logo.png but holds plain text, so the refusal must come from reading the
    // content, not from the extension. No logo may be set and the message must be on screen.
    void fileNonImmagine()
    {
        QTemporaryDir cartella;
        QFile testo(cartella.filePath(u"logo.png"_s));
        QVERIFY(testo.open(QIODevice::WriteOnly));
        testo.write("non sono un'immagine");
        testo.close();
        Banco b(Ruolo::Titolare);
        QTRY_VERIFY(b.dialogo->pulsanteLogo()->isEnabled());
        shell::Dialoghi::prossimoFileDaAprire(testo.fileName());
        b.dialogo->pulsanteLogo()->click();
        QVERIFY(b.dialogo->logo().isNull());
        bool trovato = false;
        for (const QLabel* etichetta : b.dialogo->findChildren<QLabel*>()) {
            // Finding the text isn't enough: a label that holds the message but is hidden leaves
            // trovato false.
            if (etichetta->text() == u"Il file scelto non è un’immagine PNG o JPEG leggibile."_s)
                trovato = etichetta->isVisible();
        }
        QVERIFY(trovato);
    }
};

ORVEK_TEST(TestModaleImpresa)
#include "tst_modale_impresa.moc"
