// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "system/aviso_red.h"

// Feeds the present reachability to alcance_cambiado() as the starting point, then routes later
// changes there; the backend must load first, since instance() is null until then.
void AvisoRed::seguir_al_sistema()
{
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return;
    QNetworkInformation *sistema = QNetworkInformation::instance();
    alcance_cambiado(sistema->reachability());
    connect(sistema, &QNetworkInformation::reachabilityChanged, this, &AvisoRed::alcance_cambiado);
}
