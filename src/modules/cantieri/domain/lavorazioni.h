#pragma once

#include "shared/records/enumerazioni.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

// The rules of a site's board of work items: phases and columns with their labels, which moves
// between columns are allowed, the order key inside a column and the progress of a site.
namespace orvek::cantieri {

// Phases and columns in the order every list and board shows them.
inline constexpr std::array<FaseLavorazione, 8> FASI = valori<FaseLavorazione>();
inline constexpr std::array<StatoLavorazione, 4> COLONNE = valori<StatoLavorazione>();

QString etichettaFase(FaseLavorazione fase);
QString etichettaStatoLavorazione(StatoLavorazione stato);

// Spacing between neighbouring order keys.
inline constexpr double PASSO = 1000;

// Key for a card between two neighbours; nullopt means no neighbour on that side.
double ordineFra(std::optional<double> precedente, std::optional<double> successiva);
// Key for a card placed at `posizione` among the keys of a column, sorted ascending.
double ordinePerPosizione(const std::vector<double>& ordiniColonna, int posizione);

bool puoSpostare(StatoLavorazione da, StatoLavorazione a);
// Why a move is refused, or nothing when it is allowed.
std::optional<QString> motivoSpostamentoNegato(StatoLavorazione da, StatoLavorazione a);

// What the progress figures read of a work item.
struct LavorazioneAvanzamento {
    StatoLavorazione stato = StatoLavorazione::DaFare;
    std::optional<QString> data_fine_prevista;
    std::optional<QString> data_fine_effettiva;
    std::optional<double> ore_stimate;
    std::optional<double> ore_effettive;
};

struct Avanzamento {
    int totale = 0;
    int approvate = 0;
    int percentuale = 0;
    int inRitardo = 0;
    double oreStimate = 0;
    double oreEffettive = 0;
    // Actual over estimated hours of the approved items, in whole percent.
    std::optional<int> scostamentoOre;
};

Avanzamento calcolaAvanzamento(const std::vector<LavorazioneAvanzamento>& lavorazioni,
                               const QString& oggiIso);

} // namespace orvek::cantieri
