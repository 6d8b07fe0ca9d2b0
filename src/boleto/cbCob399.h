#pragma once

#include "FixedLayoutBank.h"

class TcbBanco399 : public NamedBank {
 public:
  TcbBanco399();

  void DigitoNossoNumeroEm(const TcbTitulo& ATitulo, StackText& out) const override;
  void CampoLivreEm(const TcbTitulo& ATitulo, StackText& out) const override;
  void FormatarBoleto(const TcbTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                      QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override;
  // Unregistered slips print on the unregistered form (cbBoleto5SemRegistro).
  SlipLayout FormularioBoleto(int CobrancaRegistrada) const override;

  // The bank's julian date of DT: the day of the year and the last digit of the year
  // (2026-12-17 gives 3516), the value a caller puts in DataJuliana.
  static int DataJuliano(const QDate& DT);

 private:
  static bool Conta637(const TcbTitulo& ATitulo);
  static const char* Conta(const TcbTitulo& ATitulo);
};
