// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "window/primer_cuadro.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

// Watches the window's paints until the first, or its time, comes.
class PrimerCuadro : public QObject
{
public:
    PrimerCuadro(QWidget *ventana, int espera_maxima_ms, std::function<void()> accion)
        : QObject(ventana), accion(std::move(accion))
    {
        ventana->installEventFilter(this);
        plazo.setSingleShot(true);
        connect(&plazo, &QTimer::timeout, this, &PrimerCuadro::cumplir);
        plazo.start(espera_maxima_ms);
    }

protected:
    bool eventFilter(QObject *, QEvent *evento) override
    {
        // Posted: the paint is flushed to the window system before it runs.
        if (evento->type() == QEvent::Paint && plazo.isActive()) {
            plazo.stop();
            QTimer::singleShot(0, this, &PrimerCuadro::cumplir);
        }
        return false;
    }

private:
    void cumplir()
    {
        parent()->removeEventFilter(this);
        deleteLater();
        accion();
    }

    std::function<void()> accion;
    QTimer plazo;
};

} // namespace

void tras_primer_cuadro(QWidget *ventana, int espera_maxima_ms, std::function<void()> accion)
{
    new PrimerCuadro(ventana, espera_maxima_ms, std::move(accion));
}
