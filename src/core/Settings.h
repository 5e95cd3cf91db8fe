#pragma once

// The settings files of the IniFile folder: sales settings (Ayarlar.ini),
// store name (Firma.ini), database location and sign-in (Client.Ini).
#include "core/SettingsClient.h"
#include "core/SettingsFirma.h"
#include "core/SettingsSales.h"
