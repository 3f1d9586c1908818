/*
 * Puts its own union query into the screen's bill query instead of the common selection, then lets
 * ImprimeDuplicatasTexto call a layout for the rows. Both halves of the union return the same
 * column names, so the layout handles titles and bare notes alike; a bill made from a note shows
 * the note's number as title number, with no discount. The notes wanted must already be listed
 * under key 0.
 */
#include "printing/duplicata/U_Impressao_Duplicata_Vardomelense.h"

#include "billing/invoiced_notes/U_nota_faturada.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "printing/duplicata/Duplicatas.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"

using namespace velta;
using namespace velta::printing;

namespace {

// The titles of kind "CA" of the chosen notes, and one bill per instalment
// of the order's payment condition for every note whose order has no
// title; neither kind is marked.
const char* const kDuplicatas =
    "select * \n"
    "  from(  \n"
    "select /*PRG#4492*/ t.sequencial_titulo_receber, t.data_emissao, t.numero_titulo,\n"
    "       t.data_vencimento, nvl(t.desconto, 0) desconto, t.valor, t.data_desconto,\n"
    "       nf.sequencial_nota_saida, nf.nota_saida, c.razao_social,\n"
    "       c.endereco || ' ' || c.numero endereco, c.cep, c.cgc, c.inscricao_estadual,\n"
    "       c.cidade descricao, c.uf, c.bairro, 'titulo' tipo\n"
    "  from velta_mat.nota_saida nf\n"
    "  join velta_fin.relacionamento_titulo_receber rt\n"
    "    on rt.sequencial_pedido = nf.sequencial_pedido\n"
    "   and (rt.sequencial_nota_saida = nf.sequencial_nota_saida or rt.sequencial_nota_saida "
    "is null)\n"
    "  join velta_fin.titulo_receber t on t.sequencial_titulo_receber = "
    "rt.sequencial_titulo_receber\n"
    "  join velta_fin.especie_cobranca ec on ec.id_especie_cobranca = t.id_especie_cobranca\n"
    "  join velta_fin.cliente c on c.codigo_cliente = nf.codigo_cliente\n"
    " where ec.tipo = 'CA'\n"
    "union all\n"
    "select 0 sequencial_titulo_receber, nf.data_emissao, to_char(nf.nota_saida) "
    "numero_titulo,\n"
    "       nf.data_emissao + nvl(pc.dias, 0) data_vencimento, 0 desconto,\n"
    "       nvl(nf.valor_total, 0) valor, null data_desconto, nf.sequencial_nota_saida,\n"
    "       nf.nota_saida, c.razao_social, c.endereco || ' ' || c.numero endereco, c.cep, "
    "c.cgc,\n"
    "       c.inscricao_estadual, c.cidade descricao, c.uf, c.bairro, 'nota_fiscal' tipo\n"
    "  from velta_mat.nota_saida nf\n"
    "  join velta_ven.pedido p on p.sequencial_pedido = nf.sequencial_pedido\n"
    "  left join velta_ven.parcela_condicao pc\n"
    "    on pc.sequencial_condicao_pagamento = p.sequencial_condicao_pagamento\n"
    "  join velta_fin.cliente c on c.codigo_cliente = nf.codigo_cliente\n"
    " where not exists (select 1 from velta_fin.relacionamento_titulo_receber rt\n"
    "                    where rt.sequencial_pedido = nf.sequencial_pedido)\n"
    ")"
    "where sequencial_nota_saida in ( SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = 0) \n"
    "order by nota_saida";

}  // namespace

void impressao_duplicata_vardomelense(TF_Nota_Faturada** F_Nota_Faturada) {
    TF_Nota_Faturada& tela = **F_Nota_Faturada;
    db::Query& q = tela.Q_Impressao_Duplicata;
    q.Close();
    // For a note without titles the instalments set the due dates: issued on 1 March with
    // instalments of 30 and 60 days, it gives bills due on 31 March and 30 April. The left join
    // and nvl still give one bill, due on the issue date, when the condition has no instalments.
    q.SQL().SetText(kDuplicatas);
    q.Open();
    // The last argument is false because rows built from a note carry 0 instead of a title key,
    // and title rows are left unmarked too.
    ImprimeDuplicatasTexto(
        tela,
        [&tela](const db::Dataset& d, LinhasDuplicata& l) {
            auto texto = [&d](const char* campo) { return d.FieldByName(campo).AsString(); };
            const std::string b39 = Brancos(39);
            l[7] = Brancos(98) + Data(d, "DATA_EMISSAO");
            l[11] = LinhaValores(d, 35, 13);
            l[16] = b39 + texto("RAZAO_SOCIAL");
            // The address is trimmed before RetSpace sizes it; when that returns 66 characters,
            // BAIRRO starts at column 116 (39 + 66 + 10 + 1) whatever the address.
            l[17] = b39 + tela.RetSpace(rtl::Trim(texto("ENDERECO")), 66) + Brancos(10) +
                    texto("BAIRRO");
            // With 62 characters from RetSpace, UF falls at column 105 and, for a two-letter
            // state, CEP at column 115.
            l[18] = b39 + tela.RetSpace(rtl::Trim(texto("DESCRICAO")), 62) + Brancos(3) +
                    texto("UF") + Brancos(8) + texto("CEP");
            l[19] = b39 + texto("DESCRICAO") + " - " + texto("UF");
            l[20] = b39 + texto("CGC") + Brancos(44) + texto("INSCRICAO_ESTADUAL");
            LinhasExtenso(l, tela, 22, 39);
        },
        false);
}

// Takes the address of the screen pointer, as the typed function does, only without its type.
void ex_impressao_duplicata_vardomelense(void* F_Nota_Faturada) {
    impressao_duplicata_vardomelense(static_cast<TF_Nota_Faturada**>(F_Nota_Faturada));
}
