#pragma once

#include "shared/ui/modal.h"

#include <QImage>
#include <QList>
#include <QUrl>
#include <qcoro/qcorotask.h>

namespace orvek::ui {
class Button;
}

namespace orvek::cantieri {

// One photo of an entry as the viewer shows it: its stored file and its display address (empty
// when none could be had).
struct FotoDaVedere {
    QString fileId;
    QUrl indirizzo;
};

// The photos of one entry, large, one at a time, with previous and next (also the arrow keys).
class VisoreFoto : public ui::Modal {
    Q_OBJECT

public:
    static constexpr QSize MASSIMA{1040, 680};

    VisoreFoto(QList<FotoDaVedere> foto, int indice, QWidget* genitore = nullptr);

    int indice() const { return m_indice; }
    const QImage& immagine() const { return m_immagine; }
    ui::Button* precedente() const { return m_precedente; }
    ui::Button* successiva() const { return m_successiva; }
    void mostra(int indice);

Q_SIGNALS:
    void immagineCambiata();

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QCoro::Task<void> carica(int indice);

    QList<FotoDaVedere> m_foto;
    int m_indice = 0;
    QImage m_immagine;
    QWidget* m_vista;
    ui::Button* m_precedente;
    ui::Button* m_successiva;
};

// The whole picture at an address, decoded off the UI thread to fit within `massima`.
QCoro::Task<QImage> immagineIntera(QUrl indirizzo, QSize massima);

} // namespace orvek::cantieri
