#include "receivables/BoletosTitulo.h"

#include <tuple>

#include "platform/db/dataset/Field.h"
#include "platform/rtl/Variant.h"

using namespace velta;
using namespace velta::ui;

namespace {

void Botoes(Panel& painel, TabSheet& aba,
            std::initializer_list<std::pair<Button*, const char*>> botoes) {
    painel.SetParent(&aba);
    painel.SetAlign(Align::alRight);
    painel.SetWidth(104);
    painel.SetCaption("");
    int topo = 8;
    for (auto [botao, legenda] : botoes) {
        botao->SetParent(&painel);
        botao->SetCaption(legenda);
        botao->SetBounds(8, topo, 88, 25);
        topo += 32;
    }
}

}  // namespace

TBoletosTitulo::TBoletosTitulo(Component* dono, PageControl& paginas, db::Query& boletos)
    : TabBoleto(dono, "TabBoleto"),
      pnlBotoesBoleto(dono, "pnlBotoesBoleto"),
      btnVisualizaBoleto(dono, "btnVisualizaBoleto"),
      btnEnvia(dono, "btnEnvia"),
      btnNovoBoleto(dono, "btnNovoBoleto"),
      btnSubstituirBoleto(dono, "btnSubstituirBoleto"),
      btnComplementar(dono, "btnComplementar"),
      DBGrid_Boleto(dono, "DBGrid_Boleto"),
      TabSerasa(dono, "TabSerasa"),
      pnlBotoesSerasa(dono, "pnlBotoesSerasa"),
      btnVisualizaBoletoSerasa(dono, "btnVisualizaBoletoSerasa"),
      DBGrid_Serasa(dono, "DBGrid_Serasa"),
      DBGrid_OrigemSerasa(dono, "DBGrid_OrigemSerasa") {
    TabBoleto.SetPageControl(&paginas);
    TabBoleto.SetCaption("Boleto");
    DS_TituloReceberBoleto.SetDataSet(&boletos);
    DS_TituloReceberBoleto.SetAutoEdit(false);
    Botoes(pnlBotoesBoleto, TabBoleto,
           {{&btnVisualizaBoleto, "Visualiza"},
            {&btnEnvia, "Envia"},
            {&btnNovoBoleto, "Atualizar"},
            {&btnSubstituirBoleto, "Substituir"},
            {&btnComplementar, "Complementar"}});
    DBGrid_Boleto.SetParent(&TabBoleto);
    DBGrid_Boleto.SetAlign(Align::alClient);
    DBGrid_Boleto.SetReadOnly(true);
    DBGrid_Boleto.SetDataSource(&DS_TituloReceberBoleto);
    for (auto [campo, titulo, largura, formato] :
         {std::tuple{"DESCRICAO_ORIGEM", "Origem", 90, ""},
          std::tuple{"DATA_CRIACAO", "Criação", 120, "dd/mm/yyyy hh:nn"},
          std::tuple{"USUARIO_CRIACAO", "Usuário", 90, ""},
          std::tuple{"VALOR_BOLETO", "Valor Boleto", 90, ",0.00"},
          std::tuple{"JUSTIFICATIVA", "Justificativa", 260, ""}})
        DBGrid_Boleto.AddColumn(campo, titulo, largura).DisplayFormat = formato;

    TabSerasa.SetPageControl(&paginas);
    TabSerasa.SetCaption("Serasa/PEFIN");
    Q_BoletoSerasa.SQL().SetText(
        "SELECT /*PRG #4050*/ I.ID_SERASA_PEFIN_ITEM, I.ID_SERASA_PEFIN, I.DATA_BASE,\n"
        "       I.VALOR_BOLETO, I.SEQUENCIAL_TITULO_GERADO, I.NOME_ARQUIVO,\n"
        "       S.NUMERO_REMESSA, S.DATA_FECHAMENTO, S.USUARIO_FECHAMENTO\n"
        "  FROM VELTA_FIN.SERASA_PEFIN_ITEM I\n"
        "  JOIN VELTA_FIN.SERASA_PEFIN S ON S.ID_SERASA_PEFIN = I.ID_SERASA_PEFIN\n"
        " WHERE I.INDICADOR_TIPO_COMUNICADO = 'B'\n"
        "   AND I.ID_SERASA_PEFIN_ITEM IN (SELECT D.ID_SERASA_PEFIN_ITEM\n"
        "                                    FROM VELTA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO D\n"
        "                                   WHERE D.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL)");
    Upd_BoletoSerasa.ModifySQL().SetText(
        "UPDATE /*PRG #4050*/ VELTA_FIN.SERASA_PEFIN_ITEM\n"
        "   SET SEQUENCIAL_TITULO_GERADO = :SEQUENCIAL_TITULO_GERADO\n"
        " WHERE ID_SERASA_PEFIN_ITEM = :OLD_ID_SERASA_PEFIN_ITEM");
    Q_BoletoSerasa.SetUpdateObject(&Upd_BoletoSerasa);
    Q_BoletoSerasa.SetCachedUpdates(true);
    DS_BoletoSerasa.SetDataSet(&Q_BoletoSerasa);
    DS_BoletoSerasa.SetAutoEdit(false);
    Q_OrigemSerasa.SQL().SetText(
        "SELECT /*PRG #4050*/ T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_RECEBER CHAVE,\n"
        "       IX.DESCRICAO DESCRICAO_INDICE, ET.CODIGO_ESPECIE, T.NUMERO_TITULO,\n"
        "       T.DATA_VENCIMENTO, T.VALOR\n"
        "  FROM VELTA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO D\n"
        "  JOIN VELTA_FIN.TITULO_RECEBER T\n"
        "    ON T.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_RECEBER\n"
        "  LEFT JOIN VELTA_FIN.INDICE IX ON IX.CODIGO_INDICE = T.CODIGO_INDICE\n"
        "  LEFT JOIN VELTA_FIN.ESPECIE_TITULO ET\n"
        "    ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
        " WHERE D.ID_SERASA_PEFIN_ITEM = :ITEM\n"
        " ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_RECEBER");
    DS_OrigemSerasa.SetDataSet(&Q_OrigemSerasa);
    DS_OrigemSerasa.SetAutoEdit(false);
    Botoes(pnlBotoesSerasa, TabSerasa, {{&btnVisualizaBoletoSerasa, "Visualiza"}});
    DBGrid_Serasa.SetParent(&TabSerasa);
    DBGrid_Serasa.SetAlign(Align::alTop);
    DBGrid_Serasa.SetHeight(90);
    DBGrid_Serasa.SetReadOnly(true);
    DBGrid_Serasa.SetDataSource(&DS_BoletoSerasa);
    for (auto [campo, titulo, largura, formato] :
         {std::tuple{"NUMERO_REMESSA", "Remessa", 70, ""},
          std::tuple{"DATA_FECHAMENTO", "Fechamento", 110, "dd/mm/yyyy hh:nn"},
          std::tuple{"USUARIO_FECHAMENTO", "Usuário", 90, ""},
          std::tuple{"DATA_BASE", "Data Base", 80, "dd/mm/yyyy"},
          std::tuple{"VALOR_BOLETO", "Valor Boleto", 90, ",0.00"}})
        DBGrid_Serasa.AddColumn(campo, titulo, largura).DisplayFormat = formato;
    DBGrid_OrigemSerasa.SetParent(&TabSerasa);
    DBGrid_OrigemSerasa.SetAlign(Align::alClient);
    DBGrid_OrigemSerasa.SetReadOnly(true);
    DBGrid_OrigemSerasa.SetDataSource(&DS_OrigemSerasa);
    for (auto [campo, titulo, largura, formato] :
         {std::tuple{"CODIGO_EMPRESA", "Empresa", 60, ""}, std::tuple{"CHAVE", "Chave", 60, ""},
          std::tuple{"DESCRICAO_INDICE", "Moeda", 70, ""},
          std::tuple{"CODIGO_ESPECIE", "Espécie", 50, ""},
          std::tuple{"NUMERO_TITULO", "Número", 80, ""},
          std::tuple{"DATA_VENCIMENTO", "Vencimento", 80, "dd/mm/yyyy"},
          std::tuple{"VALOR", "Valor", 90, ",0.00"}})
        DBGrid_OrigemSerasa.AddColumn(campo, titulo, largura).DisplayFormat = formato;
}

void TBoletosTitulo::ReabreSerasa(const rtl::Variant& chave) {
    Q_BoletoSerasa.Close();
    Q_BoletoSerasa.ParamByName("SEQUENCIAL").SetValue(chave);
    Q_BoletoSerasa.Open();
    Q_OrigemSerasa.Close();
    Q_OrigemSerasa.ParamByName("ITEM").SetValue(
        Q_BoletoSerasa.IsEmpty() ? rtl::Variant::Null()
                                 : Q_BoletoSerasa.FieldByName("ID_SERASA_PEFIN_ITEM").Value());
    Q_OrigemSerasa.Open();
}
