// Kestrune — attack rates of common password hashes on one reference graphics card.
#pragma once

#include "format/language.h"

#include <QtGlobal>
#include <array>

struct AttackRatePreset {
    Bilingual name;
    qint64 hashesPerSecond;
    const char *key; // the command line's name for it
};

// Published hashcat 6.2.6 benchmark figures of one NVIDIA GeForce RTX 4090 (October 2022),
// rounded as published; slow hashes at the benchmark's own work factor.
inline constexpr std::array<AttackRatePreset, 9> AttackRatePresets{{
    {{u"NTLM", u"NTLM"}, 288'500'000'000, "ntlm"},
    {{u"MD5", u"MD5"}, 164'100'000'000, "md5"},
    {{u"SHA-1", u"SHA-1"}, 50'638'700'000, "sha1"},
    {{u"SHA-256", u"SHA-256"}, 21'975'500'000, "sha256"},
    {{u"NetNTLMv2", u"NetNTLMv2"}, 11'764'800'000, "netntlmv2"},
    {{u"SHA-512", u"SHA-512"}, 7'483'400'000, "sha512"},
    {{u"PBKDF2-HMAC-SHA256, 999 итераций", u"PBKDF2-HMAC-SHA256, 999 iterations"},
     8'865'700,
     "pbkdf2-sha256"},
    {{u"WPA2 (PBKDF2, 4096 итераций)", u"WPA2 (PBKDF2, 4096 iterations)"}, 2'533'300, "wpa2"},
    {{u"bcrypt, стоимость 5", u"bcrypt, cost 5"}, 184'000, "bcrypt"},
}};

// MD5: the rate page "c" and the command line start with.
inline constexpr std::size_t DefaultAttackRatePreset = 1;

// What the presets were measured on, for the list's tool tip or caption.
inline constexpr Bilingual AttackRateSource{
    u"Одна видеокарта NVIDIA GeForce RTX 4090, тест hashcat 6.2.6 (2022)",
    u"One NVIDIA GeForce RTX 4090, hashcat 6.2.6 benchmark (2022)"};
