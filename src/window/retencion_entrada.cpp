// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "window/retencion_entrada.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

// What the window system delivers to a window when the user acts on it.
bool es_entrada_de_ventana(QEvent::Type tipo)
{
    switch (tipo) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

} // namespace

RetencionEntrada::RetencionEntrada()
{
    QCoreApplication::instance()->installEventFilter(this);
}

RetencionEntrada::~RetencionEntrada()
{
    QCoreApplication::instance()->removeEventFilter(this);
    // Posted rather than sent: a key that starts another query then finds the
    // rest of the input behind it, and that query holds it back in turn.
    for (Retenido &retenido : retenidos) {
        if (retenido.destino)
            QCoreApplication::postEvent(retenido.destino, retenido.evento.release());
    }
}

void RetencionEntrada::descartar()
{
    retenidos.clear();
}

bool RetencionEntrada::eventFilter(QObject *destino, QEvent *evento)
{
    // Only what comes from the window system to a window: the widgets' own
    // events follow from it, and a key that matches a shortcut (F5) triggers a
    // query at once, which then waits for this one to end, like a timer tick.
    if (!destino->isWindowType() || !es_entrada_de_ventana(evento->type()))
        return false;
    retenidos.push_back({destino, std::unique_ptr<QEvent>(evento->clone())});
    return true;
}
