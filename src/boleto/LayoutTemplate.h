#pragma once

// Slip fields composed by short templates, the one engine behind every bank's slip-number
// digit, bar code free field and printed texts.
//
//   {Ag:4}        the field, its last 4 characters zero-filled (FormatarCampo, right, "0")
//   {Cart:L3}     left-aligned, blank-filled;   {Ag:R4} right-aligned, blank-filled
//   {Parcela:P3}  left-aligned, zero-filled
//   {Ced:W7}      zero-filled to the greater of 7 and the field's length
//   {DAg}         the field as stored;  {Uso|trim} trimmed;  {Ced|nz:6} without leading zeros
//   {NN|drop3:13} without its last 3 characters;  {NN@1-10:10} characters 1 to 10
//   {M10:...} {M11:...} {M11/7:...} {S11:...} {BRAD:...} {P10C:...} {SICOOB:...} {ASBACE:...}
//                 check digit of the inner template: modulo 10; modulo 11 with highest weight 9
//                 or the one given; the Safra variant; the Bradesco rule (remainder of weights
//                 2..7, "P" for 1, "0" for 0); 10 minus the weighted modulo 10; bank 756's
//                 digit; bank 021's two digits
//   {DV}          the slip's check digit, through the rules of its bank
//   {DVP}         "-" and {DV} when the account asks for the digit (ImprimirDigitoBoleto = 1)
//   {OWN}         the check digit by the rules evaluating the template
//   {YY}          the last two digits of the current year
//   {VENC}        the due date as YYMMDD
//   anything else is literal text.
//
// Fields: Ag DAg Posto Ct DCt CtDCt (account and digit) Corr AgCorr Ced DCed Conv EmpBanco NN Cart Uso TipoConta
// TipoContrato NumContrato DigContrato Parcela Juliana.

#include <QDate>
#include <QString>

class BankRules;
class TcbTitulo;

enum class LayoutUse {
    Printed, // texts printed on the slip: fields are cut to their width as they come
    Digits   // digits and bar code: a zero-filled field must hold digits that fit its width
};

QString ExpandLayout(const char* layout, const TcbTitulo& ATitulo, const BankRules& rules,
                     LayoutUse use);

// The slip component's today ({YY} takes its year, the printed slip its processing date):
// the date set, else today; a null date resets.
void SetSlipCurrentDate(const QDate& data);
QDate SlipCurrentDate();

// FormatarCampo(valor, largura) of a value that must be digits that fit the width (leading
// zeros may be cut); throws SlipError naming the field otherwise.
QString NumericField(const QString& valor, int largura, const QString& nomeCampo);
