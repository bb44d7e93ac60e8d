#pragma once

#include "modules/preventivi/data/proiezioni.h"
#include "modules/preventivi/data/scritture.h"
#include "shared/ui/card.h"

#include <QList>

#include <exception>
#include <optional>

namespace orvek {
template <typename T> class Query;
} // namespace orvek

namespace orvek::preventivi {

class AzioniVoce;
class BarraInserimento;
class ModelloVoci;
class ModificaVoce;
class TabellaVoci;

// The card "Voci di capitolato" of the quote editor: the items with their computed figures and,
// while the quote is editable, the insertion bar, the item actions and the item dialog. It reads
// the price list itself.
class CardVoci : public ui::Card {
    Q_OBJECT

public:
    explicit CardVoci(QWidget* genitore = nullptr);

    // The quote as last read: its items, parameters and state.
    void impostaPreventivo(const PreventivoDettaglio& preventivo);

Q_SIGNALS:
    // An insert, move or delete failed; the page shows the failure and reads the quote again.
    void erroreScrittura(const std::exception_ptr& errore);

private:
    void collegaAzioni(int riga, AzioniVoce* azioni);
    void aggiornaListino();
    // 1 past the greatest order key, and never below 1.
    int prossimoOrdine() const;
    void aggiungiDaListino();
    void aggiungiACorpo();
    void sposta(const QString& id, Direzione direzione);
    void elimina(const QString& id);
    void modifica(const QString& id);

    std::optional<PreventivoDettaglio> m_preventivo;
    Query<QList<ListinoRiga>>* m_listino;
    ModelloVoci* m_modello;
    TabellaVoci* m_tabella;
    BarraInserimento* m_barra;
    ModificaVoce* m_dialogo;
};

} // namespace orvek::preventivi
