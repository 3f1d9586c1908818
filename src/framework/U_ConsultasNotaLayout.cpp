#include "framework/U_ConsultasNotaLayout.h"

#include "platform/db/FieldType.h"
#include "platform/db/dataset/Query.h"

namespace {

void Prepara(velta::db::Query& q, std::initializer_list<const char*> linhas) {
    q.Close();
    q.SQL().Clear();
    for (const char* linha : linhas)
        q.SQL().Add(linha);
    q.ParamByName("ID_NOTA_FISCAL").dataType = velta::db::FieldType::Float;
}

}  // namespace

void PreparaConsultaNotaFiscal(velta::db::Query& Q_NotaFiscal) {
    Prepara(Q_NotaFiscal,
            {"SELECT NF.*,", "       NVL(CP.ID_LAYOUT_NOTA_FISCAL, 0) ID_LAYOUT_NOTA_FISCAL,",
             "       CP.DESCRICAO DESC_CATEGORIA", "  FROM VELTA_NFE.NOTA_FISCAL NF",
             "  LEFT JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL",
             "  LEFT JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
             "  LEFT JOIN VELTA_VEN.CATEGORIA_PEDIDO CP",
             "         ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO",
             " WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"});
}

void PreparaConsultaItemNota(velta::db::Query& Q_ItemNota) {
    Prepara(Q_ItemNota, {"SELECT I.*", "  FROM VELTA_NFE.ITEM_NOTA I",
                         " WHERE I.ID_NOTA_FISCAL = :ID_NOTA_FISCAL", " ORDER BY I.ID_ITEM_NOTA"});
}
