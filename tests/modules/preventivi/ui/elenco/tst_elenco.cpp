/*
 * Checks the quote list page from the backend's answer to what the user sees: cell texts, badge
 * tones, the contract icon, navigation, the loading, error and empty states, column widths and
 * scrolling. Most tests build a SchermataPreventivi, change its demo store or its transport, and
 * only then call apri, because the page's first read must already find the change. They wait for
 * rows with tabellaPronta and look quotes up by id through the table's model. Where a test sets a
 * QueryClient of its own, the page has to go before that client does.
 */
#include "banco_elenco.h"
#include "modules/preventivi/data/letture.h"
#include "modules/preventivi/ui/elenco/modello_preventivi.h"
#include "modules/preventivi/ui/elenco/preventivi_page.h"
#include "modules/preventivi/ui/elenco/tabella_preventivi.h"
#include "shared/lib/formato.h"
#include "shared/ui/card.h"
#include "shared/ui/stati.h"
#include "shared/ui/stile.h"
#include "support/accessibilita_prova.h"
#include "support/attesa.h"
#include "support/banco_schermate.h"
#include "support/finti_cache.h"
#include "support/passo_fisso.h"
#include "support/registro_test.h"
#include "support/riuso_indirizzi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QHelpEvent>
#include <QJsonArray>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <array>
#include <functional>
#include <set>

using namespace orvek;
using namespace orvek::preventivi;
using namespace Qt::StringLiterals;

// Lets a tone travel in a QVariant, as the "tono" column of toniDegliStati_data does.
Q_DECLARE_METATYPE(orvek::ui::TonoBadge)

namespace {

using Modifica = std::function<void(test::SchermataPreventivi&)>;

using test::TempoSenzaAttese;
using test::TrasportoCheRifiuta;

// Runs the event loop until the table is visible and has rows, and gives back nullptr if that does
// not happen in time, so callers check the pointer first. It cannot serve for an empty or refused
// list, where no rows ever come.
TabellaPreventivi* tabellaPronta(PreventiviPage& pagina)
{
    auto* tabella = pagina.tabella();
    if (!QTest::qWaitFor(
            [tabella] { return tabella->isVisible() && tabella->model()->rowCount() > 0; }))
        return nullptr;
    return tabella;
}

// A row as the table reads it: its cells from left to right, " | " between them.
QString riga(const TabellaPreventivi& tabella, int r)
{
    QStringList celle;
    for (int c = 0; c < tabella.model()->columnCount(); ++c)
        celle << tabella.model()->index(r, c).data().toString();
    return celle.join(u" | "_s);
}

// The whole table as text in display order, so one comparison covers both the contents and the
// order of the rows.
QStringList righe(const TabellaPreventivi& tabella)
{
    QStringList tutte;
    for (int r = 0; r < tabella.model()->rowCount(); ++r)
        tutte << riga(tabella, r);
    return tutte;
}

// The ids in display order: the position of an id here is its row number in the table, and indexOf
// gives -1 for a quote that is not shown.
QStringList idRighe(const TabellaPreventivi& tabella)
{
    QStringList id;
    for (int r = 0; r < tabella.model()->rowCount(); ++r)
        id << tabella.model()->index(r, 0).data(ModelloPreventivi::RuoloId).toString();
    return id;
}

// The taxable amount the backend computes for a quote.
QString imponibileDi(test::SchermataPreventivi& s, const QString& id)
{
    // Asks the demo backend for the figure instead of repeating it in the test, so the expected
    // text follows the dataset. What is tested is that the amount reaches the right row in the
    // right format.
    return euro(s.banco.trasporto().statoDemo().totaliDi(id)[u"imponibile"].toDouble());
}

// A row of the list as the backend answers it.
QJsonObject preventivoInElenco(const QString& id, const QString& numero, const QString& cliente)
{
    // Totals and contract are null, so the amount reads 0,00 € and there is no contract to show.
    // The customer id is the same for each row made here, whatever the name; the date shows as
    // 01/05/2026.
    return QJsonObject{
        {u"id"_s, id},
        {u"numero"_s, numero},
        {u"oggetto"_s, u"Opere"_s},
        {u"stato"_s, u"bozza"_s},
        {u"data_emissione"_s, u"2026-05-01"_s},
        {u"data_validita"_s, QJsonValue::Null},
        {u"cliente"_s, QJsonObject{{u"id"_s, u"cli-1"_s}, {u"ragione_sociale"_s, cliente}}},
        {u"totali"_s, QJsonValue::Null},
        {u"contratto"_s, QJsonValue::Null}};
}

// The list the page reads, where the cache keeps it.
const QList<PreventivoElenco>* righeInCache(const PreventiviPage& pagina)
{
    // Finds the page's subscription by its key among its direct children. The cast has no run-time
    // check: it holds because this key's query carries a list of PreventivoElenco. The pointer
    // belongs to the cache and stays good only until the list is replaced; it is null if there is
    // no such subscription or no data yet.
    for (const auto* s : pagina.findChildren<Sottoscrizione*>(Qt::FindDirectChildrenOnly)) {
        if (s->chiave() == chiavePreventivi())
            return static_cast<const Query<QList<PreventivoElenco>>*>(s)->dati();
    }
    return nullptr;
}

// The columns as wide as their texts, left to right.
constexpr std::array COLONNE_DI_TESTO{ModelloPreventivi::Numero, ModelloPreventivi::Committente,
                                      ModelloPreventivi::Emissione, ModelloPreventivi::Imponibile};

// The widths the header really gives, in the order of COLONNE_DI_TESTO, to be compared entry by
// entry with larghezzeNecessarie.
QList<int> larghezzeColonne(const TabellaPreventivi& tabella)
{
    QList<int> larghezze;
    for (const int c : COLONNE_DI_TESTO)
        larghezze << tabella.horizontalHeader()->sectionSize(c);
    return larghezze;
}

// What those columns need in the table's own font: the widest cell as the table's delegate
// measures it for drawing, or the heading when that is wider.
QList<int> larghezzeNecessarie(const TabellaPreventivi& tabella)
{
    // Only the font is set in the option, since the measure has to depend on the table's font and
    // not on the header's or the application's.
    QStyleOptionViewItem opzione;
    opzione.font = tabella.font();
    QList<int> larghezze;
    for (const int c : COLONNE_DI_TESTO) {
        // Starts from the heading, so a column with short cells, or with no rows at all, still has
        // room for its title.
        int larghezza = tabella.horizontalHeader()->sectionSizeHint(c);
        for (int r = 0; r < tabella.model()->rowCount(); ++r)
            larghezza = std::max(
                larghezza,
                tabella.itemDelegate()->sizeHint(opzione, tabella.model()->index(r, c)).width());
        larghezze << larghezza;
    }
    return larghezze;
}

// What the tooltip shows when the pointer rests on `punto` of the table's rows.
QString suggerimentoIn(TabellaPreventivi& tabella, const QPoint& punto)
{
    // Without hiding the old tooltip first, a text left over from an earlier call could pass for
    // the answer to this one. If it does not go away, the sentence returned in place of a tooltip
    // makes the caller's comparison fail and say why.
    QToolTip::hideText();
    // A tooltip fades out: wait until the last one has gone.
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
        return u"(il suggerimento precedente non si chiude)"_s;
    // Sent straight to the viewport, so there is no hover delay to wait for and the result can be
    // read on the next line. An empty string means that no tooltip came up at that point.
    QHelpEvent evento(QEvent::ToolTip, punto, tabella.viewport()->mapToGlobal(punto));
    QApplication::sendEvent(tabella.viewport(), &evento);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

// Keeps no state in members: each test makes its own screen or its own tables, so rows added or
// altered in one test do not show up in another.
class TstPreventiviPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the other slots, so every page and table is built with the
    // look already applied.
    void initTestCase() { ui::applicaAspetto(*qApp); }

    // Day one: four quotes, newest emission first, as the backend answers them.
    void righeDelPrimoGiorno()
    {
        test::SchermataPreventivi s;
        auto* tabella = tabellaPronta(s.apri());
        QVERIFY(tabella);
        const QStringList attese{
            u"PREV/2026/0008 | Sig. Giovanni Rinaldi | Ampliamento con nuovo locale deposito — "
            "Sig. Giovanni Rinaldi | 12/06/2026 | "_s +
                imponibileDi(s, u"pre-3"_s) + u" | Bozza"_s,
            u"PREV/2026/0007 | Immobiliare Colle Verde S.r.l. | Impianti e finiture — Villa "
            "bifamiliare Colle Verde | 03/06/2026 | "_s +
                imponibileDi(s, u"pre-2"_s) + u" | Inviato"_s,
            u"PREV/2026/0006 | Edilnord Costruzioni S.p.A. | Capannone artigianale lotto 4 — "
            "opere edili | 21/04/2026 | "_s +
                imponibileDi(s, u"pre-4"_s) + u" | Rifiutato"_s,
            u"PREV/2026/0004 | Condominio Le Magnolie | Rifacimento facciate con cappotto "
            "termico — Condominio Le Magnolie | 06/04/2026 | "_s +
                imponibileDi(s, u"pre-1"_s) + u" | Approvato"_s};
        QCOMPARE(righe(*tabella), attese);
        // The ids do not follow the order of the dates, so this also shows that each row carries
        // its own quote's id, on which the lookups in the other tests rely.
        QCOMPARE(idRighe(*tabella), (QStringList{u"pre-3"_s, u"pre-2"_s, u"pre-4"_s, u"pre-1"_s}));
        // Every quote of the dataset has items: none of them may read as zero.
        for (int r = 0; r < 4; ++r)
            QVERIFY2(!riga(*tabella, r).contains(u"| 0,00\u00a0€ |"_s),
                     qPrintable(riga(*tabella, r)));

        QStringList intestazioni;
        for (int c = 0; c < tabella->model()->columnCount(); ++c)
            intestazioni << tabella->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(intestazioni, (QStringList{u"Numero"_s, u"Committente"_s, u"Oggetto"_s,
                                            u"Emissione"_s, u"Imponibile"_s, u"Stato"_s}));
        // The role also holds a vertical flag; the mask leaves just the horizontal part, which can
        // then be compared with a single value.
        const auto allineamento = [tabella](int c) {
            return tabella->model()
                       ->index(0, c)
                       .data(Qt::TextAlignmentRole)
                       .value<Qt::Alignment>() &
                   Qt::AlignHorizontal_Mask;
        };
        QCOMPARE(allineamento(ModelloPreventivi::Imponibile), Qt::AlignRight);
        QCOMPARE(allineamento(ModelloPreventivi::Committente), Qt::AlignLeft);
        // The number column must come in a font whose figures share one width, so that the numbers
        // line up from row to row.
        const auto numero =
            tabella->model()->index(0, ModelloPreventivi::Numero).data(Qt::FontRole).value<QFont>();
        QVERIFY(test::aPassoFisso(numero));
        VERIFICA_ACCESSIBILE(s.pagina.get());
    }

    // Each status the list knows, with the label and the tone its badge must have. Label and tone
    // are checked apart, as they come from different roles of the same cell.
    void toniDegliStati_data()
    {
        QTest::addColumn<QString>("stato");
        QTest::addColumn<QString>("etichetta");
        QTest::addColumn<ui::TonoBadge>("tono");
        QTest::newRow("bozza") << u"bozza"_s << u"Bozza"_s << ui::TonoBadge::Neutro;
        QTest::newRow("inviato") << u"inviato"_s << u"Inviato"_s << ui::TonoBadge::Info;
        QTest::newRow("approvato") << u"approvato"_s << u"Approvato"_s << ui::TonoBadge::Valido;
        QTest::newRow("rifiutato") << u"rifiutato"_s << u"Rifiutato"_s << ui::TonoBadge::Scaduto;
        QTest::newRow("scaduto") << u"scaduto"_s << u"Scaduto"_s << ui::TonoBadge::Scadenza;
    }

    // Changes the status of pre-3 in the store before the page opens, so the value goes through
    // the backend's answer and the projection like a real one, rather than being put straight into
    // the model.
    void toniDegliStati()
    {
        QFETCH(QString, stato);
        QFETCH(QString, etichetta);
        QFETCH(ui::TonoBadge, tono);
        test::SchermataPreventivi s;
        for (auto& p : s.banco.store().preventivi) {
            if (p.value(u"id").toString() == u"pre-3"_s)
                p.insert(u"stato"_s, stato);
        }
        auto* tabella = tabellaPronta(s.apri());
        QVERIFY(tabella);
        // Looked up by id rather than taken as row 0. If the quote were missing, the -1 would give
        // an invalid index with no text and the label check would fail.
        const int r = static_cast<int>(idRighe(*tabella).indexOf(u"pre-3"_s));
        const QModelIndex cella = tabella->model()->index(r, ModelloPreventivi::Stato);
        QCOMPARE(cella.data().toString(), etichetta);
        QCOMPARE(static_cast<ui::TonoBadge>(cella.data(ModelloPreventivi::RuoloTono).toInt()),
                 tono);
    }

    // Only the quote with a contract has the icon; its tooltip names the contract, and only the
    // icon shows it.
    void iconaDelContratto()
    {
        test::SchermataPreventivi s;
        auto* tabella = tabellaPronta(s.apri());
        QVERIFY(tabella);
        const int conContratto = static_cast<int>(idRighe(*tabella).indexOf(u"pre-1"_s));
        // Goes over all the rows: the area must be empty for those without a contract, not just
        // present for pre-1.
        for (int r = 0; r < tabella->model()->rowCount(); ++r)
            QCOMPARE(tabella->areaContratto(r).isEmpty(), r != conContratto);

        // Waits for the layout to settle with the icon inside the viewport. Taken sooner, the
        // rectangle could be out of date for the tooltip and the pixels read below.
        QTRY_VERIFY(tabella->viewport()->rect().contains(tabella->areaContratto(conContratto)));
        const QRect icona = tabella->areaContratto(conContratto);
        QCOMPARE(suggerimentoIn(*tabella, icona.center()), u"Contratto CONTR/2026/0002"_s);
        // A point 20 pixels into the same cell but off the icon: the tooltip must belong to the
        // icon and not to the whole cell.
        const QRect stato =
            tabella->visualRect(tabella->model()->index(conContratto, ModelloPreventivi::Stato));
        QCOMPARE(suggerimentoIn(*tabella, QPoint(stato.left() + 20, stato.center().y())),
                 QString());
        // The icon has no text of its own, so the cell's accessible text has to name the contract
        // next to the status.
        QCOMPARE(tabella->model()
                     ->index(conContratto, ModelloPreventivi::Stato)
                     .data(Qt::AccessibleTextRole)
                     .toString(),
                 u"Approvato, Contratto CONTR/2026/0002"_s);

        // Drawn in the valido colour.
        const QImage immagine = tabella->viewport()->grab().toImage();
        // The icon's rectangle is in logical pixels and the image in device pixels: at a ratio of
        // 2, point (10, 5) is read at (20, 10).
        const qreal scala = immagine.devicePixelRatio();
        int verdi = 0;
        for (int x = icona.left(); x <= icona.right(); ++x) {
            for (int y = icona.top(); y <= icona.bottom(); ++y) {
                const QColor c = immagine.pixelColor(QPoint(x, y) * scala);
                // Counts a pixel when each channel is less than 40 away from (22, 163, 74), which
                // leaves room for softened edges. A white pixel is out at once, with red 233 away.
                // More than ten matches are asked for, so a stray pixel or two cannot pass as the
                // icon.
                verdi += qAbs(c.red() - 0x16) < 40 && qAbs(c.green() - 0xa3) < 40 &&
                         qAbs(c.blue() - 0x4a) < 40;
            }
        }
        QVERIFY2(verdi > 10, qPrintable(QString::number(verdi)));
    }

    // Two ways to have no amount: the store has no items for pre-2, so the backend has nothing to
    // add up, or the transport turns the row's totals to null on the way back. Each is a function,
    // run by the test on its own screen.
    void imponibileSenzaTotali_data()
    {
        QTest::addColumn<Modifica>("modifica");
        QTest::newRow("preventivo senza voci") << Modifica([](test::SchermataPreventivi& s) {
            s.banco.store().preventivoVoci.removeIf(
                [](const QJsonObject& v) { return v.value(u"preventivo_id") == u"pre-2"_s; });
        });
        QTest::newRow("totali assenti nella risposta")
            << Modifica([](test::SchermataPreventivi& s) { s.trasporto->senzaTotali(u"pre-2"_s); });
    }

    void imponibileSenzaTotali()
    {
        QFETCH(Modifica, modifica);
        test::SchermataPreventivi s;
        // Has to run before apri, or the first read would go out with the store and the transport
        // still unchanged.
        modifica(s);
        auto* tabella = tabellaPronta(s.apri());
        QVERIFY(tabella);
        const int r = static_cast<int>(idRighe(*tabella).indexOf(u"pre-2"_s));
        QCOMPARE(tabella->model()->index(r, ModelloPreventivi::Imponibile).data().toString(),
                 u"0,00\u00a0€"_s);
        // The quote without an amount stays in the list: it must read as zero, not drop out of the
        // answer's four rows.
        QCOMPARE(tabella->model()->rowCount(), 4);
    }

    // The rows come in the order of the answer, whatever their dates: the table never sorts.
    void ordineDellaRisposta()
    {
        test::SchermataPreventivi s;
        // Like preventivoInElenco, but with a date for each row, which is what this test varies.
        const auto preventivo = [](const char* id, const char* numero, const char* data) {
            return QJsonObject{{u"id"_s, QLatin1String(id)},
                               {u"numero"_s, QLatin1String(numero)},
                               {u"oggetto"_s, u"Opere"_s},
                               {u"stato"_s, u"bozza"_s},
                               {u"data_emissione"_s, QLatin1String(data)},
                               {u"data_validita"_s, QJsonValue::Null},
                               {u"cliente"_s, QJsonObject{{u"id"_s, u"cli-1"_s},
                                                          {u"ragione_sociale"_s, u"Rossi"_s}}},
                               {u"totali"_s, QJsonValue::Null},
                               {u"contratto"_s, QJsonValue::Null}};
        };
        // The order b, c, a is neither rising nor falling by id, number or date, so any sorting in
        // the table would change it. By date, for example, it would be a, b, c or the reverse.
        s.trasporto->rispondi(
            u"ElencoPreventivi"_s,
            {{u"preventivi"_s, QJsonArray{preventivo("b", "PREV/2025/0001", "2025-01-10"),
                                          preventivo("c", "PREV/2026/0003", "2026-05-01"),
                                          preventivo("a", "PREV/2024/0009", "2024-12-31")}}});
        auto* tabella = tabellaPronta(s.apri());
        QVERIFY(tabella);
        QCOMPARE(idRighe(*tabella), (QStringList{u"b"_s, u"c"_s, u"a"_s}));
        QCOMPARE(riga(*tabella, 0),
                 u"PREV/2025/0001 | Rossi | Opere | 10/01/2025 | 0,00\u00a0€ | Bozza"_s);
        // The headings must not offer a way to sort either, or a click could undo the order of the
        // answer.
        QVERIFY(!tabella->isSortingEnabled());
        QVERIFY(!tabella->horizontalHeader()->sectionsClickable());
    }

    // One click for each of the four rows, in four different columns, so that opening a quote is
    // tied neither to one column nor to one row.
    void clicSullaRiga_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("colonna");
        QTest::newRow("numero") << u"pre-2"_s << int(ModelloPreventivi::Numero);
        QTest::newRow("oggetto") << u"pre-4"_s << int(ModelloPreventivi::Oggetto);
        QTest::newRow("imponibile") << u"pre-3"_s << int(ModelloPreventivi::Imponibile);
        QTest::newRow("stato, fuori dal badge") << u"pre-1"_s << int(ModelloPreventivi::Stato);
    }

    void clicSullaRiga()
    {
        QFETCH(QString, id);
        QFETCH(int, colonna);
        test::SchermataPreventivi s;
        auto* tabella = tabellaPronta(s.apri());
        QVERIFY(tabella);
        const int r = static_cast<int>(idRighe(*tabella).indexOf(id));
        const QRect cella = tabella->visualRect(tabella->model()->index(r, colonna));
        // Clicks 4 pixels in from the cell's right edge. In the status column that falls beside
        // the badge and not on it, where the row must still respond.
        QTest::mouseClick(tabella->viewport(), Qt::LeftButton, {},
                          QPoint(cella.right() - 4, cella.center().y()));
        QCOMPARE(s.banco.router().percorso(), u"/preventivi/"_s + id);
    }

    // The keyboard's counterpart of the click. One Down from the first row, pre-3, makes the
    // second one current, so Return must open pre-2.
    void invioSullaRigaCorrente()
    {
        test::SchermataPreventivi s;
        auto* tabella = tabellaPronta(s.apri());
        QVERIFY(tabella);
        tabella->setFocus();
        QTest::keyClick(tabella, Qt::Key_Down);
        QTest::keyClick(tabella, Qt::Key_Return);
        QCOMPARE(s.banco.router().percorso(), u"/preventivi/pre-2"_s);
    }

    // The first checks come straight after apri, before the test gives the event loop a turn, so
    // the page is still without its answer. The skeleton must be there then, and be gone once the
    // rows show, with no empty notice left behind.
    void caricamento()
    {
        test::SchermataPreventivi s;
        auto& pagina = s.apri();
        const auto scheletri = pagina.findChildren<ui::Scheletro*>();
        QCOMPARE(scheletri.size(), 1);
        QCOMPARE(scheletri.first()->righe(), 4);
        QVERIFY(!pagina.tabella()->isVisible());
        QVERIFY(tabellaPronta(pagina));
        QVERIFY(pagina.findChildren<ui::Scheletro*>().isEmpty());
        QVERIFY(pagina.findChildren<ui::NessunDato*>().isEmpty());
    }

    // A field missing from the query root is how the backend tells a role that it may not read the
    // table, so the page explains the permission instead of showing the raw text. Any other
    // message, as in the second case, is shown as it came under a general title.
    void erroreDiLettura_data()
    {
        QTest::addColumn<QString>("messaggio");
        QTest::addColumn<QString>("titolo");
        QTest::addColumn<QString>("testo");
        QTest::newRow("permesso negato")
            << u"field 'vomar_preventivi' not found in type: 'query_root'"_s
            << u"Non hai i permessi per vedere questi dati"_s
            << u"Il tuo ruolo non consente questa operazione. Rivolgiti al titolare."_s;
        QTest::newRow("altro errore")
            << u"Servizio non disponibile"_s << u"Non è stato possibile caricare i dati"_s
            << u"Servizio non disponibile"_s;
    }

    void erroreDiLettura()
    {
        QFETCH(QString, messaggio);
        QFETCH(QString, titolo);
        QFETCH(QString, testo);
        test::SchermataPreventivi s;
        // Takes the place of the observing transport that the screen's constructor had set; the
        // screen's destructor clears the global one in any case.
        impostaTrasporto(std::make_shared<TrasportoCheRifiuta>(messaggio));
        QueryClient client(std::make_shared<TempoSenzaAttese>(),
                           std::make_shared<ReteSempreDisponibile>());
        impostaQueryClient(&client);
        {
            auto& pagina = s.apri();
            QTRY_COMPARE(pagina.findChildren<ui::ErroreRichiesta*>().size(), 1);
            const auto* errore = pagina.findChild<ui::ErroreRichiesta*>();
            QCOMPARE(errore->titolo(), titolo);
            QCOMPARE(errore->testo(), testo);
            QVERIFY(pagina.findChildren<ui::Scheletro*>().isEmpty());
            QVERIFY(!pagina.tabella()->isVisible());
            // The page belongs to s, which was declared before the client and so outlives it.
            // Dropping the page here keeps it from being destroyed after the cache it is
            // subscribed to.
            s.pagina.reset();
        }
        // The global pointer must leave the local client before the function ends and destroys it.
        impostaQueryClient(&s.banco.client());
    }

    // Waits for the notice itself, since tabellaPronta would time out with no rows. The name and
    // the description are read through accessibility, so the check covers what a screen reader is
    // given.
    void elencoVuoto()
    {
        test::SchermataPreventivi s;
        s.banco.store().preventivi.clear();
        auto& pagina = s.apri();
        QTRY_COMPARE(pagina.findChildren<ui::NessunDato*>().size(), 1);
        const auto* vuoto = pagina.findChild<ui::NessunDato*>();
        QCOMPARE(vuoto->accessibleName(), u"Nessun preventivo"_s);
        QCOMPARE(vuoto->accessibleDescription(),
                 u"Le offerte create compariranno qui, con il loro stato di avanzamento."_s);
        QVERIFY(!pagina.tabella()->isVisible());
        QVERIFY(pagina.findChildren<ui::Scheletro*>().isEmpty());
    }

    // The subject takes what the other columns leave; when that is too little the table scrolls
    // sideways instead, and the whole subject stays reachable through its tooltip.
    void oggettoPrendeLoSpazio_data()
    {
        QTest::addColumn<int>("larghezza");
        QTest::addColumn<bool>("stretta");
        QTest::newRow("finestra larga") << 1136 << false;
        QTest::newRow("finestra stretta") << 640 << true;
    }

    void oggettoPrendeLoSpazio()
    {
        QFETCH(int, larghezza);
        QFETCH(bool, stretta);
        test::SchermataPreventivi s;
        auto* tabella = tabellaPronta(s.apri(larghezza));
        QVERIFY(tabella);
        const auto* testa = tabella->horizontalHeader();
        // Adds up the columns other than the subject. In the wide window that sum and the subject
        // must fill the viewport to the pixel, with nothing to scroll; in the narrow one the
        // subject stops at its minimum and the rest goes off to the side.
        int altre = 0;
        for (int c = 0; c < ModelloPreventivi::NUMERO_COLONNE; ++c) {
            if (c != ModelloPreventivi::Oggetto)
                altre += testa->sectionSize(c);
        }
        const int oggetto = testa->sectionSize(ModelloPreventivi::Oggetto);
        const int spazio = tabella->viewport()->width();
        if (stretta) {
            QCOMPARE(oggetto, TabellaPreventivi::MINIMO_OGGETTO);
            QVERIFY(tabella->horizontalScrollBar()->maximum() > 0);
        } else {
            QCOMPARE(altre + oggetto, spazio);
            QCOMPARE(tabella->horizontalScrollBar()->maximum(), 0);
        }
        // The longest subject of the dataset does not fit a narrow column.
        const int r = static_cast<int>(idRighe(*tabella).indexOf(u"pre-1"_s));
        const QModelIndex cella = tabella->model()->index(r, ModelloPreventivi::Oggetto);
        if (stretta) {
            // In a narrow window the subject may lie partly out of view, and a tooltip event needs
            // a point inside the viewport. The rectangle is therefore taken after scrolling.
            tabella->scrollTo(cella);
            const QRect area = tabella->visualRect(cella);
            QCOMPARE(suggerimentoIn(*tabella, area.center()), cella.data().toString());
        }
        // Every row is in view on day one, under the headings: the card fits its rows.
        QTRY_COMPARE(tabella->height(), tabella->sizeHint().height());
        // Compares the viewport, which leaves out the headings, with the height of the rows alone:
        // a card sized without counting its header would cut off the last row.
        const int altezzaRighe = tabella->model()->rowCount() * TabellaPreventivi::ALTEZZA_RIGA;
        QVERIFY2(tabella->viewport()->height() >= altezzaRighe,
                 qPrintable(QString::number(tabella->viewport()->height())));
        QCOMPARE(tabella->verticalScrollBar()->maximum(), 0);
    }

    // Each table measures its columns in its own font, whatever font its headings or another
    // table use, and measures again in it at every new list.
    void colonneNelCarattereDellaTabella()
    {
        // One long customer and one short: the long one decides the column's width, and the short
        // one can be taken away later without changing it.
        QList<PreventivoElenco> elenco;
        for (const QJsonObject& p :
             {preventivoInElenco(u"a"_s, u"PREV/2026/0001"_s, u"Immobiliare Colle Verde S.r.l."_s),
              preventivoInElenco(u"b"_s, u"PREV/2026/0002"_s, u"Rossi"_s)})
            elenco << PreventivoElenco::daJson(p);
        QFont normale = QApplication::font();
        QFont spaziato = normale;
        // Adds 3 pixels after each character, about 90 for the 30 characters of "Immobiliare Colle
        // Verde S.r.l.". That is far enough from the plain font for a measure made in the wrong
        // one to show.
        spaziato.setLetterSpacing(QFont::AbsoluteSpacing, 3);
        // Headings in a font of their own, as a platform theme can give them.
        QFont intestazioni = normale;
        intestazioni.setLetterSpacing(QFont::AbsoluteSpacing, 1);

        // Bare tables, with no page, cache or transport: the rows go straight into their models.
        TabellaPreventivi prima;
        TabellaPreventivi seconda;
        prima.setFont(normale);
        seconda.setFont(spaziato);
        for (auto* tabella : {&prima, &seconda}) {
            tabella->horizontalHeader()->setFont(intestazioni);
            tabella->resize(1400, 400);
        }
        prima.modello()->impostaPreventivi(elenco);
        seconda.modello()->impostaPreventivi(elenco);
        // Both tables are filled before either is checked, so a measure shared between them would
        // already have spoilt the first one's widths.
        QCOMPARE(larghezzeColonne(prima), larghezzeNecessarie(prima));
        QCOMPARE(larghezzeColonne(seconda), larghezzeNecessarie(seconda));
        // The spaced font needs more room for the same customer.
        QVERIFY(larghezzeColonne(seconda)[1] > larghezzeColonne(prima)[1]);

        // A new list for the first one after the second has measured.
        const QList<int> primaDiNuovo = larghezzeColonne(prima);
        // Removes "Rossi", the shorter name, so the widest cells stay and the widths must come out
        // as before. If the second table's font had slipped in, the columns would be wider.
        elenco.removeLast();
        prima.modello()->impostaPreventivi(elenco);
        QCOMPARE(larghezzeColonne(prima), larghezzeNecessarie(prima));
        QCOMPARE(larghezzeColonne(prima), primaDiNuovo);
    }

    // A list that empties and then fills again shows its new rows, never those it had before it
    // emptied, even when the new list is kept where the old one was: the allocator is free to
    // hand the old one's memory to it, and here it is made to.
    void elencoCheSiSvuotaESiRiempie()
    {
        test::SchermataPreventivi s;
        // Replaces the ready answer for the reads that follow; the page sees it only when the list
        // is next read, at opening or after an invalidation.
        const auto rispondi = [&s](const QJsonArray& righe) {
            s.trasporto->rispondi(u"ElencoPreventivi"_s, {{u"preventivi"_s, righe}});
        };
        rispondi({preventivoInElenco(u"primo"_s, u"PREV/2026/0001"_s, u"Rossi"_s)});
        auto& pagina = s.apri();
        auto* tabella = tabellaPronta(pagina);
        QVERIFY(tabella);
        QCOMPARE(idRighe(*tabella), QStringList{u"primo"_s});
        const auto* mostrate = righeInCache(pagina);
        QVERIFY(mostrate);
        // A failed check returns from the test early; the guard resets the reuse helper in that
        // case too, so it cannot affect the next test.
        const auto azzera = qScopeGuard([] { test::azzeraRiuso(); });
        // Done while the first list is still alive, since the next answer replaces it. From then
        // on mostrate serves only as an address to compare and must not be read through.
        test::trattieniAllaLiberazione(mostrate);

        rispondi({});
        // Reads the list again and waits for the end of it, so the empty list has replaced the
        // first one before the checks go on.
        test::attendi(queryClient().invalida(chiavePreventivi()));
        QTRY_COMPARE(pagina.findChildren<ui::NessunDato*>().size(), 1);
        QVERIFY(!tabella->isVisible());

        rispondi({preventivoInElenco(u"secondo"_s, u"PREV/2026/0002"_s, u"Bianchi"_s)});
        // The transport runs this once, right before handing back the ready answer. Set off any
        // earlier, the allocations made while sending the request could take the old block in
        // place of the new list.
        s.trasporto->primaDellaProssimaRisposta([] { test::consegnaAllaProssima(); });
        test::attendi(queryClient().invalida(chiavePreventivi()));
        // Makes sure that the case has really been set up: with the new list at another address,
        // the checks below would pass without proving anything.
        QVERIFY2(test::consegnato() && righeInCache(pagina) == mostrate,
                 "la nuova lista non ha preso il posto della vecchia: la prova non vale");
        QTRY_VERIFY(tabella->isVisible());
        // A table that told lists apart by address alone would see no change here and keep showing
        // "primo".
        QCOMPARE(idRighe(*tabella), QStringList{u"secondo"_s});
        QCOMPARE(riga(*tabella, 0),
                 u"PREV/2026/0002 | Bianchi | Opere | 01/05/2026 | 0,00\u00a0€ | Bozza"_s);
        QVERIFY(pagina.findChildren<ui::NessunDato*>().isEmpty());
    }

    // A list longer than the page scrolls inside its card; the page itself keeps its height.
    void elencoLungo()
    {
        test::SchermataPreventivi s;
        auto& store = s.banco.store();
        const QJsonObject modello = store.preventivi.first();
        // Sixty copies on top of the four quotes of day one give the 64 rows expected below. Their
        // numbers run from PREV/2025/0001 to PREV/2025/0060.
        for (int n = 0; n < 60; ++n) {
            QJsonObject p = modello;
            p.insert(u"id"_s, u"pre-extra-%1"_s.arg(n));
            p.insert(u"numero"_s, u"PREV/2025/%1"_s.arg(n + 1, 4, 10, QLatin1Char('0')));
            store.preventivi.append(p);
        }
        auto& pagina = s.apri(1136, 836);
        auto* tabella = tabellaPronta(pagina);
        QVERIFY(tabella);
        QCOMPARE(tabella->model()->rowCount(), 64);
        const auto* carta = pagina.findChild<ui::Card*>(u"cartaPreventivi"_s);
        // A QRect's bottom is top + height - 1, so in a page 836 high the card must end at 835: it
        // fills the page down to the edge and goes no further.
        QTRY_COMPARE(carta->geometry().bottom(), pagina.height() - 1);
        QVERIFY(tabella->verticalScrollBar()->maximum() > 0);
        QCOMPARE(pagina.height(), 836);
        // The rows must not feed into the page's minimum height, or a long list would force the
        // window to grow instead of scrolling.
        QVERIFY(pagina.minimumSizeHint().height() < 836);
    }
};

ORVEK_TEST(TstPreventiviPage)

#include "tst_elenco.moc"
