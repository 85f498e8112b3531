// Conversions at the toolkit and clipboard edges: CString holds UTF-8.
#pragma once

#include "framework/CString.h"

#include <QString>
#include <QStringDecoder>

#include <string>
#include <string_view>

namespace fw::qt {

// Each byte that is not part of a UTF-8 sequence becomes U+FFFD, a sequence cut off at the
// end too; a leading U+FEFF is a character like any other and is kept (QString::fromUtf8
// would drop it as a byte-order mark).
inline QString ToQString(const CString& s)
{
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decode(QByteArrayView(s.str().data(), static_cast<qsizetype>(s.str().size())));
}

// A template's text (UTF-8, as the templates hold it).
inline QString FromUtf8(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

inline CString FromQString(const QString& s)
{
    const QByteArray utf8 = s.toUtf8();
    return CString(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

// UTF-8 to GBK, as iconv converts each character; a character GBK cannot hold becomes '?',
// and so does each byte that is not part of a UTF-8 sequence. The tag characters
// U+E0000..U+E007F are dropped, as iconv drops them.
std::string Utf8ToGbk(std::string_view utf8);

// Whether every byte is part of a UTF-8 sequence (none overlong, no surrogate).
bool IsUtf8(std::string_view bytes);

}  // namespace fw::qt
