// Times the quote list over 10 000 quotes on the live path: from the bytes of an
// ElencoPreventivi answer (customers and totals, as the backend sends them) through the
// transport's JSON parsing, the request layer, the projection and the cache, to the table
// filled and drawn; then a search typed key by key, each key timed from the text changed to the
// filtered table drawn. Not a test: run it by hand, from a Release build.
#include "modules/preventivi/data/letture.h"
#include "modules/preventivi/ui/comune/ricerca_elenchi.h"
#include "modules/preventivi/ui/elenco/preventivi_page.h"
#include "modules/preventivi/ui/elenco/tabella_preventivi.h"
#include "shared/lib/errore.h"
#include "shared/nhost/rete.h"
#include "shared/nhost/trasporto.h"
#include "shared/ui/stile.h"
#include "shell/piattaforma.h"
#include "support/attesa.h"
#include "support/banco_disegno.h"
#include "support/banco_schermate.h"
#include "support/cronometro.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>
#include <QTextStream>
#include <qcoro/qcorotimer.h>

#include <memory>
#include <vector>

using namespace orvek;
using orvek::test::inMs;
using orvek::test::msDa;
using orvek::test::pagineNuove;
using orvek::test::tempi;
using namespace Qt::StringLiterals;

namespace {

constexpr int PREVENTIVI = 10'000;
constexpr int CLIENTI = 400;
constexpr int RIPETIZIONI = 9;

const QStringList STATI{u"bozza"_s, u"inviato"_s, u"approvato"_s, u"rifiutato"_s, u"scaduto"_s};
const QStringList LAVORI{
    u"Rifacimento copertura e lattoneria"_s,         u"Manutenzione straordinaria facciate"_s,
    u"Ampliamento con nuovo locale deposito"_s,      u"Impianti e finiture — villa bifamiliare"_s,
    u"Perché no: ristrutturazione bagno e cucina"_s, u"Opere di urbanizzazione primaria"_s};

// The answer's text, built from a row of the demonstration backend's own answer so that every
// field the projection reads is there, in the backend's shape.
QByteArray rispostaDa(const QJsonObject& modello)
{
    QJsonArray righe;
    for (int n = 0; n < PREVENTIVI; ++n) {
        QJsonObject p = modello;
        p.insert(u"id"_s, u"pre-banco-%1"_s.arg(n));
        p.insert(u"numero"_s,
                 u"PREV/%1/%2"_s.arg(2020 + n % 7).arg(n % 9999 + 1, 4, 10, QLatin1Char('0')));
        p.insert(u"stato"_s, STATI[n % STATI.size()]);
        p.insert(u"oggetto"_s,
                 u"%1, lotto %2 — via Roma %3, Brescia"_s.arg(LAVORI[n % LAVORI.size()])
                     .arg(n)
                     .arg(n % 120 + 1));
        p.insert(u"data_emissione"_s, u"20%1-%2-%3"_s.arg(20 + n % 7)
                                          .arg(n % 12 + 1, 2, 10, QLatin1Char('0'))
                                          .arg(n % 28 + 1, 2, 10, QLatin1Char('0')));
        p.insert(u"cliente"_s,
                 QJsonObject{{u"id"_s, u"cli-banco-%1"_s.arg(n % CLIENTI)},
                             {u"ragione_sociale"_s,
                              u"Impresa Edile Bergamasca numero %1 S.r.l."_s.arg(n % CLIENTI)}});
        QJsonObject totali = modello.value(u"totali").toObject();
        totali.insert(u"imponibile"_s, 1000.0 + n * 13.37);
        p.insert(u"totali"_s, totali);
        if (n % 10 == 0)
            p.insert(
                u"contratto"_s,
                QJsonObject{{u"id"_s, u"con-banco-%1"_s.arg(n)},
                            {u"numero"_s, u"CONTR/2026/%1"_s.arg(n, 4, 10, QLatin1Char('0'))}});
        else
            p.insert(u"contratto"_s, QJsonValue::Null);
        righe.append(p);
    }
    return QJsonDocument(QJsonObject{{u"data"_s, QJsonObject{{u"preventivi"_s, righe}}}})
        .toJson(QJsonDocument::Compact);
}

// Answers the list with the bytes, read as the live transport reads the server's body.
class TrasportoDaByte final : public Trasporto {
public:
    explicit TrasportoDaByte(QByteArray corpo) : m_corpo(std::move(corpo)) {}

    QCoro::Task<QJsonObject> invia(QString, QString, std::optional<QJsonObject>) override
    {
        // The answer comes on a later turn of the event loop, as a network reply does.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        if (!m_arrivo.isValid()) {
            m_pagineAllArrivo = pagineNuove();
            m_arrivo.start();
        }
        co_return corpoJson(m_corpo).toObject();
    }
    // When the bytes were handed over, for the first answer since the last azzera.
    const QElapsedTimer& arrivo() const { return m_arrivo; }
    // Pages of memory the process took from the system since the bytes were handed over.
    long pagineDallArrivo() const { return pagineNuove() - m_pagineAllArrivo; }
    void azzera() { m_arrivo.invalidate(); }

private:
    QByteArray m_corpo;
    QElapsedTimer m_arrivo;
    long m_pagineAllArrivo = 0;
};

struct Prova {
    double disegno = -1;
    long pagine = 0;
    std::vector<double> tasti;
};

Prova prova(test::BancoSchermate& banco, const std::shared_ptr<TrasportoDaByte>& trasporto,
            const QString& cercato)
{
    // A cache of its own at each run, so that the list is read anew.
    QueryClient client(std::make_shared<TempoReale>(), std::make_shared<ReteSempreDisponibile>());
    impostaQueryClient(&client);
    impostaTrasporto(trasporto);
    trasporto->azzera();
    Prova esito;
    {
        QObject sentinella;
        preventivi::PreventiviPage pagina;
        pagina.resize(1136, 836);
        pagina.show();
        Sottoscrizione* dellaPagina =
            test::sottoscrizioneDi(&pagina, preventivi::chiavePreventivi());
        // Connected after the page's own handler: runs once the page has taken the rows.
        QObject::connect(dellaPagina, &Sottoscrizione::cambiato, &sentinella, [&] {
            if (!trasporto->arrivo().isValid() || esito.disegno >= 0 ||
                pagina.tabella()->model()->rowCount() == 0)
                return;
            test::disegnaOra(pagina.tabella());
            esito.disegno = msDa(trasporto->arrivo());
            esito.pagine = trasporto->pagineDallArrivo();
        });
        if (!QTest::qWaitFor([&] { return esito.disegno >= 0; }, 60'000)) {
            const auto* query =
                static_cast<Query<QList<preventivi::PreventivoElenco>>*>(dellaPagina);
            qFatal("la tabella non è arrivata: %s, %lld righe",
                   qPrintable(messaggioDi(query->errore(), u"nessun errore"_s)),
                   query->dati() ? static_cast<long long>(query->dati()->size()) : -1LL);
        }
        QCoreApplication::processEvents();

        QLineEdit* campo = pagina.ricerca()->campo();
        campo->setFocus();
        const auto tasto = [&](auto&& premi) {
            QElapsedTimer cronometro;
            cronometro.start();
            premi();
            test::disegnaOra(pagina.tabella());
            esito.tasti.push_back(msDa(cronometro));
        };
        for (const QChar c : cercato)
            tasto([&] { QTest::keyClicks(campo, QString(c)); });
        for (qsizetype i = 0; i < cercato.size(); ++i)
            tasto([&] { QTest::keyClick(campo, Qt::Key_Backspace); });
        if (pagina.tabella()->model()->rowCount() != PREVENTIVI)
            qFatal("la ricerca svuotata non mostra tutti i preventivi");
        pagina.ricerca()->impostaTesto(QString());
    }
    impostaTrasporto(nullptr);
    impostaQueryClient(&banco.client());
    return esito;
}

} // namespace

int main(int argc, char** argv)
{
    // As the program does at start-up.
    shell::piattaforma::conservaMemoriaLiberata();
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    ui::applicaAspetto(app);
    QTextStream out(stdout);

    test::BancoSchermate banco(std::chrono::milliseconds(0));
    banco.accedi(Ruolo::Titolare);
    // One row of the demonstration backend's answer, with its customer, totals and contract.
    const QJsonObject risposta =
        test::attendi(trasporto()->invia(u"ElencoPreventivi"_s, QString(), std::nullopt));
    const QJsonObject modello =
        risposta.value(u"data").toObject().value(u"preventivi").toArray().first().toObject();
    const QByteArray corpo = rispostaDa(modello);
    const auto daByte = std::make_shared<TrasportoDaByte>(corpo);
    const QString cercato = u"perche lotto 12"_s;
    out << u"Risposta: %1 preventivi, %2 byte; tabella 1136x836, %3 prove; ricerca \"%4\" "
           "digitata e cancellata\n"_s.arg(PREVENTIVI)
               .arg(corpo.size())
               .arg(RIPETIZIONI)
               .arg(cercato);
    out.flush();

    std::vector<double> disegni;
    std::vector<double> tasti;
    QStringList prove;
    for (int i = 0; i < RIPETIZIONI; ++i) {
        const Prova p = prova(banco, daByte, cercato);
        disegni.push_back(p.disegno);
        tasti.insert(tasti.end(), p.tasti.begin(), p.tasti.end());
        prove << u"%1 ms (%2)"_s.arg(p.disegno, 0, 'f', 1).arg(p.pagine);
    }
    // The first run takes its memory fresh from the system, as the program's first reading of
    // the list does; the later ones mostly reuse what the earlier runs gave back.
    out << u"Ogni prova, con le pagine di memoria nuove: "_s << prove.join(u", "_s) << u"\n"_s
        << u"Dai byte della risposta alla tabella disegnata: "_s << inMs(tempi(disegni)) << u"\n"_s
        << u"Un tasto nella ricerca, fino alla tabella filtrata disegnata: "_s << inMs(tempi(tasti))
        << u"\n"_s;
    return 0;
}
