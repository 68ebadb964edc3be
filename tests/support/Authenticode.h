// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// The name an Authenticode signature gives the signed file, which Windows
// shows in its prompts and the file's properties: programName of the
// SpcSpOpusInfo attribute among the signer's authenticated attributes, read
// as Windows reads it, a BMPString as UTF-16 and an IA5String as 7-bit ASCII.
// Signature is the PKCS#7 SignedData in DER. Throws std::runtime_error when
// it holds no name, or one that Windows cannot read.
std::string SignedProgramName(const std::string& Signature);
