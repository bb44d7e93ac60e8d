/*
 * Types good and bad dates into eight forms and inspects what each one sends, through a transport
 * that records every request. moduli() describes each form with a function that opens it, fills in
 * the other fields and hands back the date field with the action that submits. The test body sets
 * up the bench, the recording transport and the session before calling that function, because
 * opening a form already reads data. It then types, presses and searches the recorded variables
 * for the date's key. The labels in nomeModulo() go by position and must keep the order of
 * moduli().
 */
#include "modules/anagrafica/ui/dialoghi/modale_dipendente.h"
#include "modules/anagrafica/ui/dialoghi/modale_documento.h"
#include "modules/cantieri/ui/dialogo/modale_cantiere.h"
#include "modules/cantieri/ui/giornale/giornale_lavori.h"
#include "modules/cantieri/ui/lavorazione/modale_lavorazione.h"
#include "modules/cantieri/ui/squadra/squadra_conformita.h"
#include "modules/cantieri/ui/trasporto_spia.h"
#include "modules/preventivi/data/letture.h"
#include "modules/preventivi/ui/contratti/modale_conversione_contratto.h"
#include "modules/preventivi/ui/elenco/modale_nuovo_preventivo.h"
#include "shared/ui/button.h"
#include "shared/ui/campo.h"
#include "shared/ui/input_data.h"
#include "shared/ui/stile.h"
#include "support/attesa.h"
#include "support/banco_schermate.h"
#include "support/campi.h"
#include "support/registro_test.h"

#include <QAccessible>
#include <QComboBox>
#include <QDate>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <memory>

using namespace orvek;
using namespace Qt::StringLiterals;

namespace {

// One form of the program that takes a date, opened on the demonstration backend and filled
// but for the date under test.
struct ModuloAperto {
    // Owns the widget. The field pointer and the submit function refer to widgets inside it, so
    // they are good only while this pointer is held.
    std::shared_ptr<QWidget> radice;
    // Left null when the form did not become ready in time; the test checks it before anything
    // else.
    ui::InputData* campo = nullptr;
    std::function<void()> invia;
};

struct Modulo {
    // The name under which the recording transport lists the write.
    QString operazione;
    // The date's key in what the write sends.
    QString chiave;
    // The form refuses to send without the date.
    bool obbligatoria = false;
    // Called by the test body, not while the table is put together, so listing the forms creates
    // no widget.
    std::function<ModuloAperto()> apri;
};

using test::campo;

void premi(QAbstractButton* pulsante)
{
    QTest::mouseClick(pulsante, Qt::LeftButton);
}

// The dialog's own default button: "Salva", "Crea e compila", "Genera contratto".
std::function<void()> azionePrincipale(ui::Modal* modale)
{
    // The button is asked for at each press and not kept. The dialog is captured as a plain
    // pointer and must outlive the function returned.
    return [modale] { premi(modale->azionePrincipale()); };
}

// The value of the first `chiave` anywhere in `valore`.
QJsonValue cerca(const QJsonValue& valore, const QString& chiave)
{
    // Looks at an object's own keys before going down into its children. For data_inizio in
    // {"input":{"data_inizio":"2026-06-15"}} the outer object lacks the key, so the search enters
    // input and finds it there.
    if (valore.isObject()) {
        const QJsonObject o = valore.toObject();
        if (o.contains(chiave))
            return o.value(chiave);
        for (const auto& figlio : o)
            if (const QJsonValue v = cerca(figlio, chiave); !v.isUndefined())
                return v;
    } else if (valore.isArray()) {
        for (const auto& figlio : valore.toArray())
            if (const QJsonValue v = cerca(figlio, chiave); !v.isUndefined())
                return v;
    }
    // Undefined means the key is nowhere. A key present with null is returned as null, so a caller
    // can tell the two apart.
    return QJsonValue(QJsonValue::Undefined);
}

// Every value sent under a key that names a date is nothing or a real day.
QStringList dateNonValide(const QJsonValue& valore)
{
    QStringList trovate;
    if (valore.isObject()) {
        const QJsonObject o = valore.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            // Keys are recognised by their form: data_inizio by its start, pos_scadenza by its
            // end, and one by its whole name.
            const bool data = it.key().startsWith(u"data") || it.key().endsWith(u"scadenza") ||
                              it.key() == u"notifica_preliminare";
            // Null passes as no date. An empty string does not, since it parses to no valid day;
            // 2026-02-31 fails too and is reported as key=value.
            if (data && it.value().isString() &&
                !QDate::fromString(it.value().toString(), Qt::ISODate).isValid())
                trovate << it.key() + u'=' + it.value().toString();
            // Goes down whatever the key was called, so dates nested at any depth are seen.
            trovate << dateNonValide(it.value());
        }
    } else if (valore.isArray()) {
        for (const auto& figlio : valore.toArray())
            trovate << dateNonValide(figlio);
    }
    return trovate;
}

// As the user types: the field emptied, then the keys one by one.
void scrivi(ui::InputData* campo, const QString& testo)
{
    // Goes through key events so that the field reacts as to a user's editing. With an empty text
    // the field is just left cleared.
    campo->campo()->setFocus();
    campo->campo()->selectAll();
    QTest::keyClick(campo->campo(), Qt::Key_Delete);
    QTest::keyClicks(campo->campo(), testo);
}

// Takes ownership of the widget, which must therefore have no parent that would delete it as well.
template <typename T> std::shared_ptr<QWidget> mostra(T* w, QSize misura = {1100, 1400})
{
    w->resize(misura);
    w->show();
    return std::shared_ptr<QWidget>(w);
}

cantieri::LavorazioneBoard lavorazioneDiProva()
{
    // Built by hand, as ModaleLavorazione is given the record to edit when it opens. The planned
    // dates are not set here.
    cantieri::LavorazioneBoard l;
    l.id = u"lav-6"_s;
    l.cantiere_id = u"can-1"_s;
    l.fase = FaseLavorazione::Rustico;
    l.stato = StatoLavorazione::InCorso;
    l.titolo = u"Copertura in coppi"_s;
    l.ordine = 2000;
    l.ore_stimate = 12.5;
    return l;
}

QList<Modulo> moduli()
{
    // The position in this list is the number stored in the table's first column. Two entries
    // share the write AggiornaCantiere and differ in the key looked for.
    return {
        {u"AggiornaCantiere"_s, u"pos_scadenza"_s, false,
         [] {
             auto* pannello = new cantieri::SquadraConformita(u"can-1"_s);
             auto radice = mostra(pannello);
             // This form is a panel and not a dialog, so it is shown by mostra() and has a save
             // button of its own. It is ready once its list of people exists.
             if (!QTest::qWaitFor([pannello] { return pannello->persone() != nullptr; }))
                 return ModuloAperto{};
             return ModuloAperto{radice, pannello->pos(),
                                 [pannello] { premi(pannello->salvaDocumenti()); }};
         }},
        {u"AggiornaCantiere"_s, u"data_inizio"_s, false,
         [] {
             auto* d = new cantieri::ModaleCantiere(u"can-1"_s);
             d->apri();
             // A filled code shows that the work site has been read; a reading that landed later
             // could overwrite what the test types.
             if (!QTest::qWaitFor(
                     [d] { return !campo<ui::Input>(d, u"Codice"_s)->testo().isEmpty(); }))
                 return ModuloAperto{};
             // With the end date cleared, a start of 29/02/2024 or 01/09/2026 has no other date to
             // be out of order with. The forms below clear their second date to the same effect.
             campo<ui::InputData>(d, u"Fine prevista"_s)->impostaIso({});
             return ModuloAperto{std::shared_ptr<QWidget>(d),
                                 campo<ui::InputData>(d, u"Data inizio"_s), azionePrincipale(d)};
         }},
        {u"AggiornaLavorazione"_s, u"data_fine_prevista"_s, false,
         [] {
             auto* d = new cantieri::ModaleLavorazione(u"can-1"_s);
             d->apri(lavorazioneDiProva());
             // More than one entry tells that the list of subcontractors has arrived.
             if (!QTest::qWaitFor([d] {
                     return campo<ui::Select>(d, u"Affidata a subappaltatore"_s)->campo()->count() >
                            1;
                 }))
                 return ModuloAperto{};
             campo<ui::InputData>(d, u"Inizio previsto"_s)->impostaIso({});
             return ModuloAperto{std::shared_ptr<QWidget>(d),
                                 campo<ui::InputData>(d, u"Fine prevista"_s), azionePrincipale(d)};
         }},
        {u"CreaDocumento"_s, u"data_scadenza"_s, true,
         [] {
             auto* d = new anagrafica::ModaleDocumento;
             d->apri({std::nullopt,
                      {anagrafica::GenereIntestatario::Dipendente, u"dip-1"_s, u"Rossi Mario"_s}});
             return ModuloAperto{std::shared_ptr<QWidget>(d), d->campoScadenza(),
                                 azionePrincipale(d)};
         }},
        {u"CreaDipendente"_s, u"data_assunzione"_s, false,
         [] {
             auto* d = new anagrafica::ModaleDipendente;
             d->apriNuovo();
             // Name and surname are filled in, so that only the date under test can hold the
             // sending back.
             d->campoNome()->impostaTesto(u"Mario"_s);
             d->campoCognome()->impostaTesto(u"Verdi"_s);
             return ModuloAperto{std::shared_ptr<QWidget>(d), d->campoAssunzione(),
                                 azionePrincipale(d)};
         }},
        {u"CreaVoceGiornale"_s, u"data"_s, true,
         [] {
             auto* giornale = new cantieri::GiornaleLavori(u"can-1"_s);
             auto radice = mostra(giornale);
             if (!QTest::qWaitFor([giornale] { return giornale->registra()->isVisible(); }))
                 return ModuloAperto{};
             // The press comes before the fields are filled, since it is what starts a new entry
             // in the journal.
             premi(giornale->registra());
             giornale->lavorazioni()->impostaTesto(u"Getto del solaio"_s);
             return ModuloAperto{radice, giornale->data(),
                                 [giornale] { premi(giornale->salva()); }};
         }},
        {u"CreaPreventivo"_s, u"data_emissione"_s, true,
         [] {
             auto* d = new preventivi::NuovoPreventivo;
             d->apri();
             auto* committente = campo<ui::Select>(d, u"Committente"_s);
             // Waits for the clients to arrive, because index 1 is chosen next.
             if (!QTest::qWaitFor([committente] { return committente->campo()->count() > 1; }))
                 return ModuloAperto{};
             committente->campo()->setCurrentIndex(1);
             campo<ui::Textarea>(d, u"Oggetto dell’offerta"_s)
                 ->impostaTesto(u"Rifacimento del tetto"_s);
             campo<ui::InputData>(d, u"Valida fino al"_s)->impostaIso({});
             return ModuloAperto{std::shared_ptr<QWidget>(d),
                                 campo<ui::InputData>(d, u"Data emissione"_s), azionePrincipale(d)};
         }},
        {u"CreaContratto"_s, u"data_inizio"_s, false,
         [] {
             // The dialog starts from a quote already read, so the reading is awaited here. The
             // test body has marked pre-2 as approved before this runs.
             auto letto = test::attendi(preventivi::dettaglioPreventivo(u"pre-2"_s));
             auto* d = new preventivi::ModaleConversioneContratto;
             d->apri(*letto, 1183.46);
             campo<ui::InputData>(d, u"Data fine prevista"_s)->impostaIso({});
             return ModuloAperto{std::shared_ptr<QWidget>(d),
                                 campo<ui::InputData>(d, u"Data inizio prevista"_s),
                                 azionePrincipale(d)};
         }},
    };
}

QString nomeModulo(int i)
{
    static const QStringList nomi{u"squadra, validità POS"_s,       u"cantiere, data inizio"_s,
                                  u"lavorazione, fine prevista"_s,  u"documento, scadenza"_s,
                                  u"dipendente, assunzione"_s,      u"giornale, data"_s,
                                  u"nuovo preventivo, emissione"_s, u"contratto, inizio"_s};
    // value() gives an empty string for a position past the end, where at() would stop the
    // program.
    return nomi.value(i);
}

} // namespace

// Every form that takes a date sends a real day or nothing: what the user types is refused,
// under its field and before any request, while it names no day.
class TestModuliDate : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ui::applicaAspetto(*qApp); }

    void nessunaDataFalsaArrivaAlBackend_data()
    {
        QTest::addColumn<int>("modulo");
        QTest::addColumn<QString>("scritto");
        // The day sent; empty: nothing typed; "rifiutata": the field refuses it.
        QTest::addColumn<QString>("attesa");
        const QString rifiutata = u"rifiutata"_s;
        // The day comes first and single digits are accepted: 3/7/2026 is 3 July. 29 February
        // passes in 2024, a leap year, and not in 2025; 31 February is refused even in 2020, which
        // has a 29th. 12/0 stands for a date left half written.
        const QList<std::pair<QString, QString>> casi{{u"15/06/2026"_s, u"2026-06-15"_s},
                                                      {u"3/7/2026"_s, u"2026-07-03"_s},
                                                      {u"31/02/2026"_s, rifiutata},
                                                      {u"31/02/2020"_s, rifiutata},
                                                      {u"29/02/2024"_s, u"2024-02-29"_s},
                                                      {u"29/02/2025"_s, rifiutata},
                                                      {u"12/0"_s, rifiutata},
                                                      {u"31/04/2026"_s, rifiutata},
                                                      {u"aa/bb/cccc"_s, rifiutata},
                                                      {QString(), QString()}};
        // Every form meets every case: 8 forms by 10 texts make 80 rows.
        for (int m = 0; m < moduli().size(); ++m)
            for (const auto& [scritto, attesa] : casi)
                QTest::addRow("%s: «%s»", qPrintable(nomeModulo(m)), qPrintable(scritto))
                    << m << scritto << attesa;
    }

    void nessunaDataFalsaArrivaAlBackend()
    {
        QFETCH(int, modulo);
        QFETCH(QString, scritto);
        QFETCH(QString, attesa);
        const Modulo m = moduli().at(modulo);
        test::BancoSchermate banco;
        // Wraps the bench's own transport and takes its place before the form opens, so no request
        // of the form escapes the record.
        auto spia = std::make_shared<test::TrasportoSpia>(banco.trasporto());
        impostaTrasporto(spia);
        banco.accedi(Ruolo::Titolare);
        // Needed by the contract form, which opens on pre-2, and done before m.apri() because that
        // is when the quote is read.
        for (auto& p : banco.store().preventivi)
            if (p.value(u"id"_s).toString() == u"pre-2"_s)
                p[u"stato"_s] = u"approvato"_s;
        // Kept to the end of the test, as it owns the form that campo points into.
        const ModuloAperto aperto = m.apri();
        QVERIFY(aperto.campo);
        ui::InputData* campo = aperto.campo;

        scrivi(campo, scritto);
        const bool rifiutata = attesa == u"rifiutata";
        // Said while typing, before any press.
        QCOMPARE(campo->errore(), rifiutata ? ui::MESSAGGIO_DATA_NON_VALIDA : QString());
        // An empty field counts as valid even on forms that require the date; there the lack is
        // caught on sending.
        QCOMPARE(campo->valida(), !rifiutata);
        if (rifiutata)
            QVERIFY(campo->iso().isEmpty());
        aperto.invia();

        // 31/02/2026 comes here on every form. Nothing typed comes here only where the date is
        // required, as for CreaDocumento; for CreaDipendente it goes to the other branch and is
        // sent without a date.
        if (rifiutata || (attesa.isEmpty() && m.obbligatoria)) {
            QVERIFY(spia->di(m.operazione).isEmpty());
            if (rifiutata) {
                QCOMPARE(campo->errore(), ui::MESSAGGIO_DATA_NON_VALIDA);
                // The error must reach assistive technology as well as the eye.
                QVERIFY(QAccessible::queryAccessibleInterface(campo)->state().invalid);
                // Asks the window which of its widgets holds the focus, which works even when the
                // window is not the active one, unlike QApplication::focusWidget().
                QCOMPARE(campo->window()->focusWidget(), campo->campo());
                // Pictures of the refused state are saved only when this variable names a folder.
                if (const QString cartella = qEnvironmentVariable("ORVEK_ISTANTANEE_DATE");
                    !cartella.isEmpty()) {
                    QString file = QString::fromUtf8(QTest::currentDataTag());
                    // Row names hold commas, slashes and quotes that do not suit a file name. Each
                    // run of such characters becomes one underscore: «giornale, data:
                    // «31/02/2026»» is saved as giornale_data_31_02_2026_.png.
                    file.replace(QRegularExpression(u"[^A-Za-z0-9-]+"_s), u"_"_s);
                    campo->window()->grab().save(cartella + u'/' + file + u".png"_s);
                }
            }
            // Corrected, the form sends once: the refused press had sent nothing.
            scrivi(campo, u"01/09/2026"_s);
            // The error must go as soon as the text names a day, without waiting for a press.
            QCOMPARE(campo->errore(), QString());
            aperto.invia();
            QTRY_COMPARE(spia->di(m.operazione).size(), 1);
            QCOMPARE(cerca(spia->di(m.operazione).first(), m.chiave).toString(), u"2026-09-01"_s);
        } else {
            // Polled because the write may leave after the press has returned, once the event loop
            // runs.
            QTRY_COMPARE(spia->di(m.operazione).size(), 1);
            const QJsonValue inviata = cerca(spia->di(m.operazione).first(), m.chiave);
            // A date left out may travel as null or not at all, but not as an empty string: that
            // one is neither null nor undefined, so the check fails on it.
            if (attesa.isEmpty())
                QVERIFY2(inviata.isNull() || inviata.isUndefined(), qPrintable(inviata.toString()));
            else
                QCOMPARE(inviata.toString(), attesa);
        }
        // Looks at every request recorded, readings included, and at every date key in them, so a
        // false day in a field other than the one under test is caught too.
        for (const auto& [operazione, variabili] : std::as_const(spia->inviate))
            QVERIFY2(dateNonValide(variabili).isEmpty(),
                     qPrintable(operazione + u": "_s + dateNonValide(variabili).join(u", ")));
        impostaTrasporto(nullptr);
    }
};

ORVEK_TEST(TestModuliDate)

#include "tst_moduli_date.moc"
