#pragma once

#include "modules/preventivi/data/proiezioni.h"
#include "modules/preventivi/domain/calcolo.h"

#include <QAbstractTableModel>
#include <QList>

namespace orvek::preventivi {

// The rows of the items table: each item of the quote as last read with the figures of
// calcolaVoce, already written in the Italian forms. Rebuilt whole at every read: a quote has a
// few dozen items at most and the figures all move together anyway.
class ModelloVoci : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Colonna {
        Posizione,
        Descrizione,
        Quantita,
        Materiale,
        Manodopera,
        Ricarico,
        Importo,
        Azioni,
    };

    enum Ruolo {
        // The smaller muted text of a cell: the note under the description, the unit after the
        // quantity, the hours after the labour cost.
        RuoloDettaglio = Qt::UserRole + 1,
        // True on the single row that stands for an empty list.
        RuoloVuota,
    };

    static const QString TESTO_VUOTA;

    explicit ModelloVoci(QObject* genitore = nullptr);

    void imposta(const QList<VoceDettaglio>& voci, const ParametriPreventivo& parametri,
                 bool modificabile);

    const QList<VoceDettaglio>& voci() const { return m_voci; }
    bool modificabile() const { return m_modificabile; }
    bool vuota() const { return m_voci.isEmpty(); }

    int rowCount(const QModelIndex& genitore = {}) const override;
    // The actions column exists only while the quote can be edited.
    int columnCount(const QModelIndex& genitore = {}) const override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
    QVariant headerData(int sezione, Qt::Orientation orientamento,
                        int ruolo = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

private:
    struct Riga {
        TotaliVoce totali;
        double ricarico = 0;
        bool ricaricoProprio = false;
    };

    QVariant datoVoce(int riga, int colonna, int ruolo) const;

    QList<VoceDettaglio> m_voci;
    QList<Riga> m_righe;
    bool m_modificabile = false;
};

} // namespace orvek::preventivi
