#pragma once

#include "modules/preventivi/domain/cronologia.h"
#include "shared/nhost/query_client.h"
#include "shared/ui/modal.h"
#include "shared/ui/tabella_elenco.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>

namespace orvek::ui {
class RegioneLettura;
}

namespace orvek::preventivi {

// The history's lines as the table shows them, newest first.
class ModelloCronologia : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Colonna { Quando, Chi, Cosa, Da, A, NUMERO_COLONNE };

    explicit ModelloCronologia(QObject* genitore = nullptr);

    void impostaRighe(QList<RigaCronologia> righe);
    const QList<RigaCronologia>& righe() const { return m_righe; }

    int rowCount(const QModelIndex& genitore = {}) const override;
    int columnCount(const QModelIndex& genitore = {}) const override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
    QVariant headerData(int sezione, Qt::Orientation orientamento,
                        int ruolo = Qt::DisplayRole) const override;

private:
    QList<RigaCronologia> m_righe;
};

// "Cronologia": who changed the quote, its items and its contract, what and when, read-only.
// The owner opens it from the editor; it reads the history through the cache while it is open,
// so a change made meanwhile shows as soon as it has been written.
class ModaleCronologia : public ui::Modal {
    Q_OBJECT

public:
    // `descrizioniVoci`: the quote's items as last read (id → description), to name a changed
    // item whose description the history does not carry.
    ModaleCronologia(const QString& preventivoId, const QString& numero,
                     QHash<QString, QString> descrizioniVoci, QWidget* genitore = nullptr);
    ~ModaleCronologia() override;

    void impostaDescrizioniVoci(QHash<QString, QString> descrizioniVoci);

    ui::TabellaElenco* tabella() const { return m_tabella; }
    const ModelloCronologia* modello() const { return m_modello; }

private:
    void disegna();

    Query<QList<ModificaRegistrata>>* m_query;
    QHash<QString, QString> m_descrizioni;
    ModelloCronologia* m_modello;
    ui::TabellaElenco* m_tabella;
    std::unique_ptr<ui::RegioneLettura> m_lettura;
    const void* m_datiMostrati = nullptr;
};

} // namespace orvek::preventivi
