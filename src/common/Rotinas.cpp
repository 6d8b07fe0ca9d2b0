#include "Rotinas.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

QString TrimControl(const QString& s) {
  int b = 0, e = int(s.size());
  while (b < e && s[b].unicode() <= 32) ++b;
  while (e > b && s[e - 1].unicode() <= 32) --e;
  return s.mid(b, e - b);
}

namespace {
// One line: the separator first in mode 1, a separator after every text but the last in mode 0
// with a count; with a count of 0 or less the texts before the first "#FIM#".
template <class Cru, class Texto>
void escreveLinha(int NumeroCampos, const QString& Separador, TextFile& Arquivo, int Modo, bool limpa,
                  const std::vector<CampoLinha>* campos, Cru cru, Texto texto, const std::function<bool(int)>& fim) {
  bool temTexto = false;
  for (QChar c : Separador) temTexto = temTexto || c.unicode() > 32;
  const bool trim = temTexto && (Modo == 1 || Modo == 9);
  const bool sepSimples = Separador.size() == 1 && Separador.at(0).unicode() < 0x80;
  const QByteArray sep = sepSimples ? QByteArray() : toWindows1252(Separador);
  auto separador = [&] {
    if (sepSimples)
      Arquivo.WriteByte(char(Separador.at(0).unicode()));
    else
      Arquivo.WriteBytes(sep);
  };
  const QChar sepChar = Separador.isEmpty() ? QChar('|') : Separador.at(0);
  auto campo = [&](int i) {
    const int max = campos && size_t(i) < campos->size() ? (*campos)[size_t(i)].tamanho : -1;
    if (cru(i, trim, limpa, sepChar, max)) return;
    texto(i, [&](const QString& t) { Arquivo.WriteField(t, trim, limpa, sepChar, max); });
  };
  if (Modo == 1) separador();
  if (NumeroCampos > 0) {
    for (int i = 0; i < NumeroCampos; ++i) {
      campo(i);
      if (!(Modo == 0 && i == NumeroCampos - 1)) separador();
    }
  } else {
    for (int i = 0; !fim(i); ++i) {
      campo(i);
      separador();
    }
  }
  Arquivo.NewLine();
}

// A number as the server wrote it (a NUL-ended text), with exactly decimais places (1 to 16) and a
// comma, into out (room for 64 bytes); its end, or nullptr when the text is not a plain number or
// has more places than the field.
char* numeroServidor(const unsigned char* p, int decimais, char* out) {
  if (decimais <= 0 || decimais > 16) return nullptr;
  const unsigned char* const t = p;
  if (*p == '-') *out++ = char(*p++);
  const unsigned char* const digitos = p;
  while (*p >= '0' && *p <= '9' && p - t < 40) *out++ = char(*p++);
  if (p == digitos) return nullptr;
  *out++ = ',';
  int casas = 0;
  if (*p == '.')
    for (++p; *p >= '0' && *p <= '9' && casas < decimais; ++p, ++casas) *out++ = char(*p);
  if (*p) return nullptr;
  for (; casas < decimais; ++casas) *out++ = '0';
  return out;
}

// A decimal column's text that its general conversion writes as it stands in a field without
// places: a whole number of up to 15 digits, without leading zeros.
bool decimalInteiro(const unsigned char* p) {
  const bool negativo = *p == '-';
  p += negativo;
  if (*p == '0') return !negativo && p[1] == 0;
  const unsigned char* const d = p;
  while (*p >= '0' && *p <= '9') ++p;
  return *p == 0 && p > d && p - d <= 15;
}

// A text that is a number as the server writes one with places ("-12.50"): a field with places
// takes it as the number it is, as it takes a decimal column's text.
bool textoDecimal(const unsigned char* p) {
  p += *p == '-';
  const unsigned char* const d = p;
  while (*p >= '0' && *p <= '9') ++p;
  if (p == d || *p != '.') return false;
  const unsigned char* const f = ++p;
  while (*p >= '0' && *p <= '9') ++p;
  return *p == 0 && p > f;
}

// Writes column i straight from the server's text when that text already is the field's bytes:
// plain ASCII text, a whole number, or (decimais > 0) a decimal with no more places than the
// field's, written with them and a comma. False, writing nothing, when the value needs the
// general conversion.
bool escreveTextoServidor(db::TQuery& Query, int i, int decimais, TextFile& Arquivo, bool trim, bool limpa, QChar sep,
                          int max) {
  const char* t = nullptr;
  int n = 0;
  if (sep.unicode() >= 0x80 || !Query.CurrentServerText(i, t, n)) return false;
  if (!t) return true;  // Null: an empty field
  const char separador = char(sep.unicode());
  db::TFieldType tipo = Query.Fields(i).DataType;
  if (tipo == db::TFieldType::ftString && decimais > 0 && textoDecimal(reinterpret_cast<const unsigned char*>(t)))
    tipo = db::TFieldType::ftBCD;
  if (tipo == db::TFieldType::ftString) return Arquivo.WriteAsciiField(t, size_t(n), trim, limpa, separador, max);
  const bool inteiro = tipo == db::TFieldType::ftInteger;
  if (decimais <= 0)
    return (inteiro || (tipo == db::TFieldType::ftBCD && decimalInteiro(reinterpret_cast<const unsigned char*>(t)))) &&
           Arquivo.WriteAsciiField(t, size_t(n), trim, limpa, separador, max);
  if (!inteiro && tipo != db::TFieldType::ftBCD) return false;
  char buf[64];
  const char* fim = numeroServidor(reinterpret_cast<const unsigned char*>(t), decimais, buf);
  return fim && Arquivo.WriteAsciiField(buf, size_t(fim - buf), trim, limpa, separador, max);
}

// The bytes a field's copy stops at: its end, a line break, the separator, and what is not ASCII.
constexpr auto kEspecial = [] {
  std::array<bool, 256> t{};
  t[0] = t['\r'] = t['\n'] = t['|'] = true;
  for (int c = 0x80; c < 256; ++c) t[size_t(c)] = true;
  return t;
}();

#if defined(__SSE2__)
// 16 bytes read at p stay in p's memory page, where a read cannot fault: the bytes past a text's
// end are looked at, never used (so the sanitizer's bounds check stays out of the read).
bool legivel16(const unsigned char* p) { return (reinterpret_cast<uintptr_t>(p) & 4095) <= 4096 - 16; }
__attribute__((no_sanitize_address)) inline __m128i le16(const unsigned char* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
#endif

// numeroServidor 16 bytes at a time, for a number whose whole part and places each take less
// than one step: the same bytes, the same refusals.
char* numeroDireto(const unsigned char* p, int decimais, char* out) {
#if defined(__SSE2__)
  // bits of the bytes that are not digits, of the zeros and of the points
  auto outros = [](__m128i x) {
    const __m128i d = _mm_sub_epi8(x, _mm_set1_epi8('0'));
    return ~unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(d, _mm_set1_epi8(9)), d))) & 0xFFFFu;
  };
  auto iguais = [](__m128i x, char c) { return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8(c)))); };
  const bool negativo = *p == '-';
  const unsigned char* const d = p + negativo;
  if (decimais > 0 && decimais <= 16 && legivel16(d)) {
    const __m128i x = le16(d);
    const unsigned k = unsigned(__builtin_ctz(outros(x) | 0x10000u));
    const unsigned depois = k > 0 ? 1u << k : 0;  // the byte after the whole part (none: 0)
    const __m128i zeros = _mm_set1_epi8('0');
    if (iguais(x, 0) & depois) {
      *out = '-';
      out += negativo;
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out), x);
      out[k] = ',';
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k + 1), zeros);
      return out + k + 1 + decimais;
    }
    const unsigned char* const f = d + k + 1;
    if ((iguais(x, '.') & depois) && legivel16(f)) {
      const __m128i y = le16(f);
      const unsigned m = unsigned(__builtin_ctz(outros(y) | 0x10000u));
      if (m < 16) {
        if (m > unsigned(decimais) || !(iguais(y, 0) & (1u << m))) return nullptr;
        *out = '-';
        out += negativo;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), x);
        out += k;
        *out++ = ',';
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), y);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + m), zeros);
        return out + decimais;
      }
    }
  }
#endif
  return numeroServidor(p, decimais, out);
}

// Copies the NUL-ended text p to out, whose room ends at fim; false when a byte is not plain ASCII,
// when kLimpa and a byte is CR, LF or "|", or when the text does not fit.
template <bool kLimpa>
inline bool copiaTexto(const unsigned char* p, char*& out, char* const fim) {
#if defined(__SSE2__)
  // 16 bytes at a time: copied whole, kept up to the end
  while (fim - out >= 16 && legivel16(p)) {
    const __m128i x = le16(p);
    const unsigned zeros = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_setzero_si128())));
    unsigned ruins = unsigned(_mm_movemask_epi8(x));
    if constexpr (kLimpa)
      ruins |= unsigned(_mm_movemask_epi8(
          _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(x, _mm_set1_epi8('\n'))),
                       _mm_cmpeq_epi8(x, _mm_set1_epi8('|')))));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), x);
    if (zeros) {
      if (ruins & (zeros ^ (zeros - 1))) return false;  // a byte before the end
      out += __builtin_ctz(zeros);
      return true;
    }
    if (ruins) return false;
    out += 16;
    p += 16;
  }
#endif
  for (;; ++p) {
    const unsigned char c = *p;
    if (kEspecial[c]) [[unlikely]] {
      if (c == 0) return true;
      if (c >= 0x80 || kLimpa) return false;
    }
    if (out == fim) [[unlikely]]
      return false;
    *out++ = char(c);
  }
}

// A result keeps its rows one after another in memory, each row's descriptors and values: a row's
// worth of bytes 8 KiB past this one is asked for now, to be in the cache when its line is written.
// Only a hint: an address that holds no row costs a wasted fetch, never a fault.
inline void antecipaLinhas(const char* const* valores, int n) {
  const uintptr_t primeiro = reinterpret_cast<uintptr_t>(valores[0]),
                  ultimo = reinterpret_cast<uintptr_t>(valores[n - 1]);
  const uintptr_t linha = (ultimo > primeiro && ultimo - primeiro < 4096 ? ultimo - primeiro : 0) + 16 * uintptr_t(n);
  const uintptr_t adiante = ultimo + 8192;
  for (uintptr_t k = 0; k < linha; k += 64) __builtin_prefetch(reinterpret_cast<const void*>(adiante + k));
}

// The whole line straight from the server's texts when every field allows it (the same cases as
// escreveTextoServidor, with the same bytes); false, keeping nothing, when one does not. A value
// read is a NUL-ended text ("" for Null): its end is found while it is copied.
// kCampos: the register lines' form, its flags fixed when compiled: trimmed and cleaned, "|" first
// and between, each field's size and decimals in limites. Otherwise: uncleaned, no sizes or
// decimals, the separator and mode given.
template <bool kCampos>
bool escreveCamposServidor(db::TQuery& Query, int n, char sep, bool trim, int Modo, const CampoLinha* limites,
                           TextFile& Arquivo) {
  if constexpr (kCampos) {
    sep = '|';
    trim = true;
    Modo = 1;
  }
  constexpr bool limpa = kCampos;
  constexpr int kMaximo = 256;
  if (n <= 0 || n > kMaximo || n > Query.FieldCount() || static_cast<unsigned char>(sep) >= 0x80) return false;
  // the row's values looked up first, so that their bytes are fetched together
  const char* valores[kMaximo];
  const db::TFieldType* tipos = nullptr;
  if (!Query.CurrentServerTexts(n, valores, tipos)) return false;
  antecipaLinhas(valores, n);
  size_t room = 0;
  char* const inicio = Arquivo.Reserve(4096, room);
  char* out = inicio;
  char* const fim = inicio + room - 2;  // the line's end always fits
  if (Modo == 1) *out++ = sep;
  for (int i = 0; i < n; ++i) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(valores[i]);
    db::TFieldType tipo = tipos[i];
    if constexpr (kCampos)
      if (tipo == db::TFieldType::ftString && limites[i].decimais > 0 && textoDecimal(p)) tipo = db::TFieldType::ftBCD;
    if (*p == 0) {
      // Null or empty: an empty field
    } else if (tipo == db::TFieldType::ftString ||
               ((!kCampos || limites[i].decimais <= 0) &&
                (tipo == db::TFieldType::ftInteger || (tipo == db::TFieldType::ftBCD && decimalInteiro(p))))) {
      if (trim)
        while (*p && *p <= 32) ++p;
      char* const campo = out;
      // a CR or LF among the trailing blanks too needs the general path
      if (!copiaTexto<limpa>(p, out, fim)) return false;
      if (trim)
        while (out > campo && static_cast<unsigned char>(out[-1]) <= 32) --out;
      if constexpr (kCampos) {
        const int max = limites[i].tamanho;
        if (max >= 0 && out - campo > max) {
          out = campo + max;
          while (out > campo && static_cast<unsigned char>(out[-1]) <= 32) --out;
        }
      }
    } else if constexpr (kCampos) {
      // a number of a field with decimals (numeroServidor refuses the others)
      if (limites[i].tamanho >= 0 || (tipo != db::TFieldType::ftInteger && tipo != db::TFieldType::ftBCD) ||
          fim - out < 64)
        return false;
      out = numeroDireto(p, limites[i].decimais, out);
      if (!out) return false;
    } else {
      return false;
    }
    if (!(Modo == 0 && i == n - 1)) {
      if (out == fim) return false;
      *out++ = sep;
    }
  }
  *out++ = '\r';
  *out++ = '\n';
  Arquivo.Advance(size_t(out - inicio));
  return true;
}

bool fimDaLinha(db::TQuery& Query, int i) {
  const db::Variant& v = Query.CurrentValue(i);
  return v.type() == db::VarType::String && v.toString() == QLatin1String("#FIM#");
}
}  // namespace

// Hands the text of a column to the sink, without a copy when the value is a text.
template <class Sink>
void textoColuna(const db::Variant& v, Sink sink) {
  if (const QString* s = v.stringRef())
    sink(*s);
  else
    sink(v.toString(QChar(',')));
}

void GravaLinhaRegistro(db::TQuery& Query, int NumeroCampos, const QString& Separador, TextFile& Arquivo, int Modo) {
  if (Separador.size() == 1 && Separador.at(0).unicode() > 32 && Separador.at(0).unicode() < 0x80 &&
      escreveCamposServidor<false>(Query, NumeroCampos, char(Separador.at(0).unicode()), Modo == 1 || Modo == 9, Modo,
                                   nullptr, Arquivo))
    return;
  escreveLinha(
      NumeroCampos, Separador, Arquivo, Modo, false, nullptr,
      [&](int i, bool trim, bool limpa, QChar sep, int max) {
        return escreveTextoServidor(Query, i, -1, Arquivo, trim, limpa, sep, max);
      },
      [&](int i, auto sink) { textoColuna(Query.CurrentValue(i), sink); }, [&](int i) { return fimDaLinha(Query, i); });
}

void GravaLinhaRegistro(db::TQuery& Query, const std::vector<CampoLinha>& Campos, TextFile& Arquivo) {
  if (escreveCamposServidor<true>(Query, int(Campos.size()), '|', true, 1, Campos.data(), Arquivo)) return;
  escreveLinha(
      int(Campos.size()), QStringLiteral("|"), Arquivo, 1, true, &Campos,
      [&](int i, bool trim, bool limpa, QChar sep, int max) {
        return escreveTextoServidor(Query, i, Campos[size_t(i)].decimais, Arquivo, trim, limpa, sep, max);
      },
      [&](int i, auto sink) {
        const db::Variant& v = Query.CurrentValue(i);
        const int dec = Campos[size_t(i)].decimais;
        const QString* t = v.stringRef();
        if (dec > 0 &&
            (v.type() == db::VarType::Currency || v.type() == db::VarType::Int || v.type() == db::VarType::Int64 ||
             (t && t->size() < 64 && textoDecimal(reinterpret_cast<const unsigned char*>(t->toLatin1().constData())))))
          sink(v.toDecimal().toString(QChar(','), dec));
        else
          textoColuna(v, sink);
      },
      [&](int i) { return fimDaLinha(Query, i); });
}

void GravaLinhaCampos(const QStringList& Campos, TextFile& Arquivo) {
  escreveLinha(
      int(Campos.size()), QStringLiteral("|"), Arquivo, 1, true, nullptr,
      [](int, bool, bool, QChar, int) { return false; }, [&](int i, auto sink) { sink(Campos[i]); },
      [](int) { return true; });
}

QString TiraEspacosEsquerda(const QString& Texto) {
  int b = 0;
  while (b < Texto.size() && Texto[b] == ' ') ++b;
  return Texto.mid(b);
}

QString TiraEspacosDireita(const QString& Texto) {
  int e = int(Texto.size());
  while (e > 0 && Texto[e - 1] == ' ') --e;
  return Texto.left(e);
}

QString TiraEspacos(const QString& Texto) { return TiraEspacosEsquerda(TiraEspacosDireita(Texto)); }

QString Espacos(int Quantidade) { return Quantidade > 0 ? QString(Quantidade, ' ') : QString(); }

QString Replica(QChar Caractere, int Quantidade) { return Quantidade > 0 ? QString(Quantidade, Caractere) : QString(); }

QString PreencheDireita(const QString& Texto, int Tamanho) {
  QString t = TiraEspacos(Texto);
  return t + Espacos(Tamanho - int(t.size()));
}

QDateTime PrimeiroDiaMes(const QDateTime& Data) {
  return QDateTime(QDate(Data.date().year(), Data.date().month(), 1), QTime(0, 0));
}

QDateTime UltimoDiaMes(const QDateTime& Data) {
  QDate next = Data.date().addMonths(1);
  return QDateTime(QDate(next.year(), next.month(), 1).addDays(-1), QTime(0, 0));
}

db::Variant Nvl(const db::Variant& Valor, const db::Variant& Padrao) { return Valor.isNull() ? Padrao : Valor; }
