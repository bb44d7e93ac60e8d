#pragma once

#include "shared/nhost/forme.h"
#include "shared/nhost/query_client.h"
#include "shared/records/records.h"

#include <QJsonObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

// The writes of sites, work items, the journal and the team. Each helper sends its mutation and
// then invalidates the keys the write touched, one after the other, each awaited: when the task
// ends what the screens show has been read again. A failed write throws and invalidates nothing.
// Nothing the backend answers is read back.
namespace orvek::cantieri {

// A quick-add on the board; the board never estimates hours there, so ore_stimate goes as null.
struct NuovaLavorazione {
    QString cantiere_id;
    FaseLavorazione fase = FaseLavorazione::Rustico;
    StatoLavorazione stato = StatoLavorazione::DaFare;
    QString titolo;
    double ordine = 0;

    QJsonObject aJson() const;
};

// The fields the work-item dialog may change; only those set are sent, an inner empty optional
// as null. The column and the order key change only by spostaLavorazione.
struct ModificheLavorazione {
    std::optional<QString> titolo;
    std::optional<std::optional<QString>> descrizione;
    std::optional<FaseLavorazione> fase;
    std::optional<std::optional<QString>> data_inizio_prevista;
    std::optional<std::optional<QString>> data_fine_prevista;
    std::optional<std::optional<QString>> data_fine_effettiva;
    std::optional<std::optional<double>> ore_stimate;
    std::optional<std::optional<double>> ore_effettive;
    std::optional<std::optional<QString>> responsabile_id;
    std::optional<std::optional<QString>> subappaltatore_id;
    std::optional<std::optional<QString>> note_verifica;

    QJsonObject aJson() const;
};

// The thirteen fields of the site dialog, sent whole on create and on update.
struct DatiCantiere {
    QString codice;
    QString denominazione;
    std::optional<QString> cliente_id;
    StatoCantiere stato = StatoCantiere::Pianificato;
    std::optional<QString> indirizzo;
    std::optional<QString> comune;
    std::optional<QString> provincia;
    std::optional<QString> data_inizio;
    std::optional<QString> data_fine_prevista;
    std::optional<double> importo_contrattuale;
    std::optional<QString> responsabile_id;
    std::optional<QString> direttore_lavori;
    std::optional<QString> note;

    QJsonObject aJson() const;
};

// The site's own safety paperwork, as the team panel saves it.
struct DocumentiCantiere {
    std::optional<QString> notifica_preliminare;
    std::optional<QString> pos_scadenza;
    bool psc_presente = false;

    QJsonObject aJson() const;
};

struct NuovaVoceGiornale {
    QString cantiere_id;
    QString data;
    std::optional<QString> meteo;
    std::optional<double> ore_lavorate;
    std::optional<int> personale_presente;
    QString descrizione;
    std::optional<QString> ritardi;
    std::optional<QString> imprevisti;

    QJsonObject aJson() const;
};

// The photo panel never writes a caption.
struct NuovoAllegato {
    QString giornale_id;
    QString file_id;
    std::optional<QString> didascalia;

    QJsonObject aJson() const;
};

struct NuovoMembroSquadra {
    QString cantiere_id;
    QString dipendente_id;
    QString ruolo;
    std::optional<QString> data_ingresso;
    std::optional<QString> note;

    QJsonObject aJson() const;
};

// Board moves and quick-adds: the site, then the site list; not the dashboard.
QCoro::Task<void> spostaLavorazione(QueryClient& client, QString cantiereId, QString id,
                                    StatoLavorazione stato, double ordine);
QCoro::Task<void> creaLavorazione(QueryClient& client, NuovaLavorazione lavorazione);
// The same, calling `scritta` with the new item's id between the write and the refresh: the
// board's quick-add is ready for the next title as soon as the item exists, not after the site
// has been read again, and knows which card to focus once it shows.
QCoro::Task<void> creaLavorazione(QueryClient& client, NuovaLavorazione lavorazione,
                                  std::function<void(const QString& id)> scritta);

// The work-item dialog: the site, the site list, then the dashboard.
QCoro::Task<void> aggiornaLavorazione(QueryClient& client, QString cantiereId, QString id,
                                      ModificheLavorazione modifiche);
QCoro::Task<void> eliminaLavorazione(QueryClient& client, QString cantiereId, QString id);

// The site dialog: the site list, the dashboard and, on update, the site itself. The foreman's
// form (shared/nhost/forme.h) leaves the contract amount out, whatever `modifiche` holds.
QCoro::Task<void> creaCantiere(QueryClient& client, DatiCantiere cantiere);
QCoro::Task<void> aggiornaCantiere(QueryClient& client, QString id, DatiCantiere modifiche,
                                   Forma forma);

// The team panel's safety documents: the site, then the site list.
QCoro::Task<void> aggiornaDocumentiCantiere(QueryClient& client, QString id,
                                            DocumentiCantiere documenti, Forma forma);

// Only sends AggiornaCantiere with the contract amount: the contract write that calls it
// refreshes its own keys afterwards.
QCoro::Task<void> inviaImportoContrattuale(QString cantiereId, double importo);

// Journal entries and photos refresh the journal only.
QCoro::Task<void> creaVoceGiornale(QueryClient& client, NuovaVoceGiornale voce);
QCoro::Task<void> aggiungiAllegato(QueryClient& client, QString cantiereId, NuovoAllegato allegato);
// Only the row goes: the stored photo stays in the archive.
QCoro::Task<void> eliminaAllegato(QueryClient& client, QString cantiereId, QString id);

// The team: the site, then the site list. `id` of a removal is the team row's.
QCoro::Task<void> aggiungiSquadra(QueryClient& client, NuovoMembroSquadra membro);
QCoro::Task<void> rimuoviSquadra(QueryClient& client, QString cantiereId, QString id);

} // namespace orvek::cantieri
