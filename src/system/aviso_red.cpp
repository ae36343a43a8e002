// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "system/aviso_red.h"

using Alcance = QNetworkInformation::Reachability;

AvisoRed::AvisoRed(int asentamiento_ms, QObject *parent) : QObject(parent)
{
    asentamiento.setSingleShot(true);
    asentamiento.setInterval(asentamiento_ms);
    connect(&asentamiento, &QTimer::timeout, this, &AvisoRed::red_recuperada);
}

void AvisoRed::consulta_sin_red()
{
    // A return already settling brings its query; one more would only double it.
    if (anterior != Alcance::Online || reintentado || asentamiento.isActive())
        return;
    reintentado = true;
    asentamiento.start();
}

void AvisoRed::despertado()
{
    reintentado = false;
}

void AvisoRed::alcance_cambiado(Alcance alcance)
{
    if (alcance != Alcance::Online)
        reintentado = false; // an outage it saw: a failed query may have its return again
    if (anterior && alcance == Alcance::Online && *anterior != Alcance::Online)
        asentamiento.start(); // again, if it was already settling
    else if (alcance != Alcance::Online)
        asentamiento.stop(); // gone again: a query now would only fail
    anterior = alcance;
}

void AvisoRed::alcance_leido(Alcance alcance)
{
    if (!anterior)
        alcance_cambiado(alcance);
}
