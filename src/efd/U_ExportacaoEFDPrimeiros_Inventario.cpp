// The inventory of the first layouts' exporters: the form's inventory options handed to the
// preparation of blocks D to 1, which lists what block 0 declares.
#include "U_ExportacaoEFDPrimeiros.h"

#include "GeradorEfd.h"
#include "U_ExportacaoEFDPrimeiros_Blocos.h"

void TF_ExportacaoEFD::passeInventario(efd::Gerador& g) {
  efd::OpcoesInventarioPrimeiros o;
  o.empresa = v_CodigoEmpresa;
  o.geraBlocoH = CheckBox2->isChecked();
  o.dataBase = o.geraBlocoH && cxDateEdit1->date().isValid() ? cxDateEdit1->date() : v_DataFinal;
  // the stored processing while editing, unless "Valores do Sistema" is chosen
  o.ultimoProcessamento = o.geraBlocoH && CheckBox1->isChecked() && !InventarioSomenteLeitura() && cxRadioGroup3->ItemIndex() != 0;
  efd::PreparaBlocos002a004(g, o);
}
