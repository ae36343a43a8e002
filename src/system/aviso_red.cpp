// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "system/aviso_red.h"

using Alcance = QNetworkInformation::Reachability;

AvisoRed::AvisoRed(int asentamiento_ms, int reintento_ms, QObject *parent)
    : QObject(parent), tras_despertar(0)
{
    asentamiento.setSingleShot(true);
    asentamiento.setInterval(asentamiento_ms);
    connect(&asentamiento, &QTimer::timeout, this, &AvisoRed::volver);
    reintento.setSingleShot(true);
    reintento.setInterval(reintento_ms);
    connect(&reintento, &QTimer::timeout, this, &AvisoRed::volver);
}

void AvisoRed::volver()
{
    asentamiento.stop();
    reintento.stop();
    debida = false;
    emit red_recuperada();
}

void AvisoRed::consulta_sin_red()
{
    debida = true;
    // The network may take longer to come back than the wake-up's query
    // waited, and the system may never say so: bounded, once per wake-up.
    if (!tras_despertar.hasExpired())
        reintento.start();
    // A return already settling brings its query; one more would only double it.
    if (anterior != Alcance::Online || reintentado || asentamiento.isActive())
        return;
    reintentado = true;
    asentamiento.start();
}

void AvisoRed::despertado()
{
    reintentado = false;
    tras_despertar.setRemainingTime(reintento.interval());
}

void AvisoRed::alcance_cambiado(Alcance alcance)
{
    if (alcance != Alcance::Online)
        reintentado = false; // an outage it saw: a failed query may have its return again
    const bool cambio = anterior && *anterior != alcance;
    const bool conectada = alcance != Alcance::Disconnected;
    if (conectada && cambio && (alcance == Alcance::Online || debida))
        asentamiento.start(); // again, if it was already settling
    else if (!conectada || (cambio && alcance != Alcance::Online))
        asentamiento.stop(); // gone again, or online no more with no query owed
    anterior = alcance;
}

void AvisoRed::alcance_leido(Alcance alcance)
{
    if (!anterior)
        alcance_cambiado(alcance);
}
