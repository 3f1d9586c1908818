// The freight-bill detail dialog's controls: where each sits, the field it
// is bound to, and the events of the fields, searches and keys.

#include "logistics/freight/U_Fretes_CTRC_Detalhe.h"

#include <tuple>

using namespace velta;
using namespace velta::ui;

namespace {

void Coloca(Control& c, WinControl& pai, int esquerda, int topo, int largura, int altura = 21) {
    c.SetParent(&pai);
    c.SetBounds(esquerda, topo, largura, altura);
}

}  // namespace

void TF_Fretes_CTRC_Detalhe::MontaTela() {
    PageControl1.SetParent(this);
    PageControl1.SetAlign(Align::alClient);
    struct Pagina {
        TabSheet* pagina;
        const char* texto;
    };
    for (const Pagina& p : {Pagina{&TabSheet1, "&CTRC"}, Pagina{&TabSheet2, "Dados Adicionais"},
                            Pagina{&TabSheet3, "&Nota Fiscal Transportada"}}) {
        p.pagina->SetPageControl(&PageControl1);
        p.pagina->SetCaption(p.texto);
    }
    struct Grupo {
        GroupBox* grupo;
        const char* texto;
        int esquerda, topo, largura, altura;
    };
    for (const Grupo& g : {Grupo{&gb_Remetente, " Remetente ", 8, 86, 380, 124},
                           Grupo{&gb_Destinatario, " Destinatário ", 392, 86, 380, 124},
                           Grupo{&gb_Veiculo, " Veículo ", 8, 214, 764, 72},
                           Grupo{&gb_Composicao, " Composição do Frete ", 8, 290, 764, 76},
                           Grupo{&gb_Consignatario, "Consignatário", 8, 370, 764, 72}}) {
        Coloca(*g.grupo, TabSheet1, g.esquerda, g.topo, g.largura, g.altura);
        g.grupo->SetCaption(g.texto);
    }
    gb_Mercadoria.SetParent(&TabSheet3);
    gb_Mercadoria.SetCaption(" Mercadoria Transportada ");
    gb_Mercadoria.SetBounds(8, 8, 760, 80);

    struct Campo {
        Control* controle;
        WinControl* pai;
        const char* campo;
        int esquerda, topo, largura;
    };
    for (const Campo& c : {
             Campo{&DBEdit_Chave, &TabSheet1, "ID_FRETE_CTRC", 8, 8, 70},
             Campo{&DBEdit_Numero, &TabSheet1, "NUMERO_CTRC", 86, 8, 80},
             Campo{&DBDateEdit_Emissao, &TabSheet1, "DATA_EMISSAO", 174, 8, 100},
             Campo{&DBDateEdit_Retorno, &TabSheet1, "DATA_RETORNO", 282, 8, 100},
             Campo{&DBDateEdit_Previsao, &TabSheet1, "DATA_PREVISAO_ENTREGA", 390, 8, 100},
             Campo{&DBEdit_Serie, &TabSheet1, "SERIE", 498, 8, 40},
             Campo{&DBEdit_Remetente, &gb_Remetente, "ID_ENTIDADE_REMETENTE", 8, 18, 60},
             Campo{&DBEdit_PropRemetente, &gb_Remetente, "ID_PROPRIEDADE_REMETENTE", 180, 18, 60},
             Campo{&DBEdit_Destinatario, &gb_Destinatario, "ID_ENTIDADE_DESTINATARIO", 8, 18, 60},
             Campo{&DBEdit_PropDestinatario, &gb_Destinatario, "ID_PROPRIEDADE_DESTINATARIO", 180,
                   18, 60},
             Campo{&DBEdit_EnderecoDestinatario, &gb_Destinatario, "ENDERECO_DESTINATARIO", 8, 58,
                   364},
             Campo{&DBEdit_CidadeDestinatario, &gb_Destinatario, "CIDADE_DESTINATARIO", 8, 82, 300},
             Campo{&DBEdit_UFDestinatario, &gb_Destinatario, "UF_DESTINATARIO", 314, 82, 40},
             Campo{&DBEdit_Veiculo, &gb_Veiculo, "CODIGO_VEICULO", 8, 18, 60},
             Campo{&DBEdit_DescricaoVeiculo, &gb_Veiculo, "DESCRICAO_VEICULO", 96, 18, 170},
             Campo{&DBEdit_Marca, &gb_Veiculo, "MARCA_VEICULO", 272, 18, 100},
             Campo{&DBEdit_Placa, &gb_Veiculo, "PLACA", 378, 18, 70},
             Campo{&DBEdit_UFPlaca, &gb_Veiculo, "UF_PLACA_V", 454, 18, 32},
             Campo{&DBEdit_CidadePlaca, &gb_Veiculo, "ID_CIDADE_PLACA", 514, 18, 50},
             Campo{&DBEdit_PlacaCarreta, &gb_Veiculo, "PLACA_CARRETA", 8, 44, 70},
             Campo{&DBEdit_Transportadora, &gb_Veiculo, "TRANSPORTADORA", 84, 44, 50},
             Campo{&DBEdit_RazaoTransportadora, &gb_Veiculo, "RAZAO_SOCIAL_TRANSPORTADORA", 162, 44,
                   200},
             Campo{&DBEdit_Motorista, &gb_Veiculo, "CODIGO_MOTORISTA", 368, 44, 50},
             Campo{&DBEdit_NomeMotorista, &gb_Veiculo, "NOME_MOTORISTA", 446, 44, 180},
             Campo{&DBEdit_Viagem, &gb_Veiculo, "ID_VIAGEM_TRANSPORTADORA", 632, 44, 96},
             Campo{&DBEdit_Preco, &gb_Composicao, "ID_PRECO_FRETE", 8, 18, 60},
             Campo{&DBEdit_PesoFrete, &gb_Composicao, "PESO_FRETE", 336, 18, 70},
             Campo{&DBEdit_ValorFrete, &gb_Composicao, "VALOR_SUBTOTAL", 412, 18, 70},
             Campo{&DBEdit_SecCat, &gb_Composicao, "VALOR_SEC_CAT", 488, 18, 60},
             Campo{&DBEdit_Despesas, &gb_Composicao, "VALOR_DESPESAS", 554, 18, 60},
             Campo{&DBEdit_Pedagio, &gb_Composicao, "VALOR_PEDAGIO", 620, 18, 60},
             Campo{&DBEdit_Outros, &gb_Composicao, "VALOR_OUTROS", 686, 18, 60},
             Campo{&DBEdit_Base, &gb_Composicao, "BASE_CALCULO", 8, 46, 80},
             Campo{&DBEdit_Aliquota, &gb_Composicao, "ALIQUOTA", 94, 46, 50},
             Campo{&DBEdit_ValorIcms, &gb_Composicao, "VALOR_ICMS", 150, 46, 80},
             Campo{&DBEdit_SitTrib, &gb_Composicao, "SITUACAO_TRIBUTACAO_ICMS", 236, 46, 40},
             Campo{&DBEdit_AliquotaReducao, &gb_Composicao, "ALIQUOTA_REDUCAO", 304, 46, 50},
             Campo{&DBEdit_Total, &gb_Composicao, "VALOR_TOTAL", 360, 46, 80},
             Campo{&DBEdit_Cfop, &gb_Composicao, "CODIGO_NATUREZA_OPERACAO", 446, 46, 60},
             Campo{&DBEdit_Consignatario, &gb_Consignatario, "ID_ENTIDADE_CONSIGNATARIO", 8, 18,
                   60},
             Campo{&DBEdit_NomeConsignatario, &gb_Consignatario, "NOME_CONSIGNATARIO", 96, 18, 300},
             Campo{&DBEdit_CnpjConsignatario, &gb_Consignatario, "CPF_CNPJ_CONSIGNATARIO", 402, 18,
                   150},
             Campo{&DBEdit_IEConsignatario, &gb_Consignatario, "RG_INSC_CONSIGNATARIO", 558, 18,
                   150},
             Campo{&DBEdit_EnderecoConsignatario, &gb_Consignatario, "ENDERECO_CONSIGNATARIO", 8,
                   44, 388},
             Campo{&DBEdit_CidadeConsignatario, &gb_Consignatario, "CIDADE_CONSIGNATARIO", 402, 44,
                   250},
             Campo{&DBEdit_UFConsignatario, &gb_Consignatario, "UF_CONSIGNATARIO", 658, 44, 40},
             Campo{&DBEdit_Coleta, &TabSheet2, "ID_CIDADE_COLETA", 8, 8, 60},
             Campo{&DBEdit_Entrega, &TabSheet2, "ID_CIDADE_ENTREGA", 8, 36, 60},
             Campo{&DBEdit_NaturezaCarga, &gb_Mercadoria, "ID_NATUREZA_CARGA", 8, 18, 60},
             Campo{&DBEdit_TotalFatura, &gb_Mercadoria, "TOTAL_FATURA", 8, 48, 90},
         }) {
        Coloca(*c.controle, *c.pai, c.esquerda, c.topo, c.largura);
        if (auto* e = dynamic_cast<DBEdit*>(c.controle)) {
            e->SetDataSource(&DS_Fretes);
            e->SetDataField(c.campo);
        } else if (auto* d = dynamic_cast<DBDateEdit*>(c.controle)) {
            d->SetDataSource(&DS_Fretes);
            d->SetDataField(c.campo);
        }
    }
    DBEdit_Chave.SetReadOnly(true);
    for (DBEdit* e :
         {&DBEdit_CnpjConsignatario, &DBEdit_IEConsignatario, &DBEdit_DescricaoVeiculo,
          &DBEdit_RazaoTransportadora, &DBEdit_NomeMotorista, &DBEdit_NomeConsignatario}) {
        e->SetReadOnly(true);
        e->SetColor(clBtnFace);
    }
    Coloca(DBMemo_Observacao, TabSheet2, 8, 64, 500, 80);
    DBMemo_Observacao.SetDataSource(&DS_Fretes);
    DBMemo_Observacao.SetDataField("OBSERVACAO");
    DBMemo_Observacao.SetMaxLength(200);
    Coloca(b_ObservacaoPadrao, TabSheet2, 516, 64, 260, 25);
    b_ObservacaoPadrao.SetCaption("Insere Observação Padrão (F8)");
    b_ObservacaoPadrao.SetHint("Insere Observação Padrão (F8)");
    Coloca(b_CondicoesEspeciais, TabSheet2, 516, 94, 260, 25);
    b_CondicoesEspeciais.SetCaption("Condições Especiais de Transpoortes");
    b_CondicoesEspeciais.SetHint("Condições Especiais de Transpoortes");

    for (auto [box, pai, campo] :
         std::initializer_list<std::tuple<DBCheckBox*, GroupBox*, const char*>>{
             {&cb_RuralRemetente, &gb_Remetente, "PROPRIEDADE_RURAL_REMETENTE"},
             {&cb_RuralDestinatario, &gb_Destinatario, "PROPRIEDADE_RURAL_DESTINATARIO"}}) {
        Coloca(*box, *pai, 96, 20, 78, 17);
        box->SetCaption("Pr. Rural");
        box->SetValueChecked("1");
        box->SetValueUnchecked("0");
        box->SetDataSource(&DS_Fretes);
        box->SetDataField(campo);
    }

    struct Radio {
        DBRadioGroup* grupo;
        const char* texto;
        const char* campo;
        int esquerda, largura;
        std::initializer_list<std::string> itens, valores;
    };
    for (const Radio& r :
         {Radio{&rg_Frete,
                "Frete",
                "QUEMPAGA",
                8,
                200,
                {"Pago", "A Pagar", "Outros"},
                {"0", "1", "3"}},
          Radio{&rg_TipoFrete,
                "Tipo de Frete ",
                "TIPO_PRECO",
                216,
                200,
                {"Carne", "Farinha", "Sebo"},
                {"1", "2", "3"}},
          Radio{
              &rg_TipoViagem, "Tipo Viagem", "TIPO_VIAGEM", 424, 140, {"Ida", "Volta"}, {"I", "V"}},
          Radio{&rg_TipoServico,
                "Tipo Serviço",
                "TIPO_SERVICO",
                572,
                200,
                {"Normal", "Subcontratação"},
                {"0", "1"}}}) {
        Coloca(*r.grupo, TabSheet1, r.esquerda, 36, r.largura, 44);
        r.grupo->SetCaption(r.texto);
        r.grupo->Items().Assign(r.itens);
        r.grupo->Values().Assign(r.valores);
        r.grupo->SetDataSource(&DS_Fretes);
        r.grupo->SetDataField(r.campo);
    }

    struct Rotulo {
        Label* rotulo;
        WinControl* pai;
        int esquerda, topo, largura;
    };
    for (const Rotulo& r : {
             Rotulo{&lb_NomeRemetente, &gb_Remetente, 8, 44, 364},
             Rotulo{&lb_EnderecoRemetente, &gb_Remetente, 8, 60, 364},
             Rotulo{&lb_CidadeRemetente, &gb_Remetente, 8, 76, 300},
             Rotulo{&lb_UFRemetente, &gb_Remetente, 314, 76, 40},
             Rotulo{&lb_CnpjRemetente, &gb_Remetente, 8, 92, 176},
             Rotulo{&lb_IERemetente, &gb_Remetente, 190, 92, 176},
             Rotulo{&lb_NomeDestinatario, &gb_Destinatario, 8, 42, 364},
             Rotulo{&lb_CnpjDestinatario, &gb_Destinatario, 8, 106, 176},
             Rotulo{&lb_IEDestinatario, &gb_Destinatario, 190, 106, 176},
             Rotulo{&lb_CidadePlaca, &gb_Veiculo, 592, 21, 130},
             Rotulo{&lb_UFCidadePlaca, &gb_Veiculo, 726, 21, 30},
             Rotulo{&lb_Preco, &gb_Composicao, 96, 21, 150},
             Rotulo{&lb_ValorTonelada, &gb_Composicao, 250, 21, 80},
             Rotulo{&lb_CidadeColeta, &TabSheet2, 96, 11, 200},
             Rotulo{&lb_UFColeta, &TabSheet2, 300, 11, 30},
             Rotulo{&lb_CidadeEntrega, &TabSheet2, 96, 39, 200},
             Rotulo{&lb_UFEntrega, &TabSheet2, 300, 39, 30},
             Rotulo{&lb_NaturezaCarga, &gb_Mercadoria, 96, 21, 300},
         })
        Coloca(*r.rotulo, *r.pai, r.esquerda, r.topo, r.largura, 13);

    struct Botao {
        SpeedButton* botao;
        WinControl* pai;
        int esquerda, topo;
        const char* dica;
    };
    for (const Botao& b : {
             Botao{&b_Remetente, &gb_Remetente, 70, 18, "Pesquisa Remetente"},
             Botao{&b_PropRemetente, &gb_Remetente, 242, 18, "Pesquisa Propriedade"},
             Botao{&b_Destinatario, &gb_Destinatario, 70, 18, "Pesquisa Destinatário"},
             Botao{&b_PropDestinatario, &gb_Destinatario, 242, 18, "Pesquisa Propriedade"},
             Botao{&b_Veiculo, &gb_Veiculo, 70, 18, "Pesquisa Veículo"},
             Botao{&b_UFPlaca, &gb_Veiculo, 488, 18, "Pesquisa UF"},
             Botao{&b_CidadePlaca, &gb_Veiculo, 566, 18, "Pesquisa Cidade"},
             Botao{&b_Transportadora, &gb_Veiculo, 136, 44, "Pesquisa Transportadora"},
             Botao{&b_Motorista, &gb_Veiculo, 420, 44, "Pesquisa Motorista"},
             Botao{&b_Viagem, &gb_Veiculo, 730, 44, "Pesquisa Viagem"},
             Botao{&b_Preco, &gb_Composicao, 70, 18, "Pesquisa Preço Frete"},
             Botao{&b_SitTrib, &gb_Composicao, 278, 46, "Pesquisa Situação Tributária"},
             Botao{&b_Cfop, &gb_Composicao, 508, 46, "Pesquisa CFOP"},
             Botao{&b_Consignatario, &gb_Consignatario, 70, 18, "Pesquisa Consignatário"},
             Botao{&b_Coleta, &TabSheet2, 70, 8, "Pesquisa Local de Coleta"},
             Botao{&b_Entrega, &TabSheet2, 70, 36, "Pesquisa Local da Entrega"},
             Botao{&b_NaturezaCarga, &gb_Mercadoria, 70, 18, "Pesquisa Natureza da Carga"},
         }) {
        Coloca(*b.botao, *b.pai, b.esquerda, b.topo, 22, 21);
        b.botao->SetGlyph("search");
        b.botao->SetHint(b.dica);
    }
}

void TF_Fretes_CTRC_Detalhe::LigaEventos() {
    DBEdit_Preco.OnEnter = [this](Component*) { PrecoEnter(); };
    DBEdit_Preco.OnExit = [this](Component*) { PrecoExit(); };
    DBEdit_ValorFrete.OnEnter = [this](Component*) { ValorFreteEnter(); };
    for (DBEdit* e :
         {&DBEdit_ValorFrete, &DBEdit_SecCat, &DBEdit_Despesas, &DBEdit_Pedagio, &DBEdit_Outros})
        e->OnExit = [this](Component*) { CalculaTotais(); };
    for (DBEdit* e : {&DBEdit_Base, &DBEdit_Total})
        e->OnEnter = [this](Component*) { CalculaTotais(); };
    DBEdit_Aliquota.OnExit = [this](Component*) { AliquotaExit(); };
    DBEdit_SitTrib.OnExit = [this](Component*) { SitTribExit(); };
    DBEdit_Veiculo.OnExit = [this](Component*) { VeiculoExit(); };
    DBEdit_UFPlaca.OnExit = [this](Component*) { UFPlacaExit(); };
    DBEdit_Transportadora.OnExit = [this](Component*) { TransportadoraExit(); };
    DBEdit_Motorista.OnExit = [this](Component*) { MotoristaExit(); };
    DBEdit_NaturezaCarga.OnExit = [this](Component*) { NaturezaCargaExit(); };
    DBEdit_Remetente.OnExit = [this](Component*) { RemetenteExit(); };
    DBEdit_Destinatario.OnExit = [this](Component*) { DestinatarioExit(); };
    DBEdit_Consignatario.OnExit = [this](Component*) { ConsignatarioExit(); };
    DBEdit_PropRemetente.OnExit = [this](Component*) { PropriedadeRemetenteExit(); };
    DBEdit_PropDestinatario.OnExit = [this](Component*) { PropriedadeDestinatarioExit(); };
    cb_RuralRemetente.OnClick = [this](Component*) { RuralClick(true); };
    cb_RuralDestinatario.OnClick = [this](Component*) { RuralClick(false); };
    for (auto [campo, cidade, uf] : std::initializer_list<std::tuple<DBEdit*, Label*, Label*>>{
             {&DBEdit_CidadePlaca, &lb_CidadePlaca, &lb_UFCidadePlaca},
             {&DBEdit_Coleta, &lb_CidadeColeta, &lb_UFColeta},
             {&DBEdit_Entrega, &lb_CidadeEntrega, &lb_UFEntrega}})
        campo->OnExit = [this, campo, cidade, uf](Component*) { CidadeExit(*campo, *cidade, *uf); };
    DBDateEdit_Emissao.OnExit = [this](Component*) {
        if (Frete().FieldByName("DATA_RETORNO").IsNull())
            Frete()
                .FieldByName("DATA_RETORNO")
                .SetValue(Frete().FieldByName("DATA_EMISSAO").Value());
    };

    // Each search button and F3 in its field.
    for (auto [botao, campo] : std::initializer_list<std::pair<SpeedButton*, DBEdit*>>{
             {&b_Veiculo, &DBEdit_Veiculo},
             {&b_UFPlaca, &DBEdit_UFPlaca},
             {&b_CidadePlaca, &DBEdit_CidadePlaca},
             {&b_Transportadora, &DBEdit_Transportadora},
             {&b_Motorista, &DBEdit_Motorista},
             {&b_Viagem, &DBEdit_Viagem},
             {&b_Preco, &DBEdit_Preco},
             {&b_SitTrib, &DBEdit_SitTrib},
             {&b_Cfop, &DBEdit_Cfop},
             {&b_Coleta, &DBEdit_Coleta},
             {&b_Entrega, &DBEdit_Entrega},
             {&b_NaturezaCarga, &DBEdit_NaturezaCarga},
             {&b_Remetente, &DBEdit_Remetente},
             {&b_Destinatario, &DBEdit_Destinatario},
             {&b_Consignatario, &DBEdit_Consignatario},
             {&b_PropRemetente, &DBEdit_PropRemetente},
             {&b_PropDestinatario, &DBEdit_PropDestinatario}}) {
        auto pesquisa = [this, campo]() {
            if (campo == &DBEdit_Remetente || campo == &DBEdit_Destinatario ||
                campo == &DBEdit_Consignatario)
                PesquisaEntidade(*campo);
            else if (campo == &DBEdit_PropRemetente || campo == &DBEdit_PropDestinatario)
                PesquisaPropriedade(campo == &DBEdit_PropRemetente);
            else
                PesquisaCampo(*campo);
        };
        botao->OnClick = [pesquisa](Component*) { pesquisa(); };
        SpeedButton* b = botao;
        campo->OnKeyDown = [pesquisa, b](Component*, Word& key, ShiftState) {
            if (key == VK_F3 && b->Enabled()) {
                key = 0;
                pesquisa();
            }
        };
    }
    DBMemo_Observacao.OnKeyDown = [this](Component*, Word& key, ShiftState) {
        if (key == VK_F3) {
            key = 0;
            InsereObservacaoPadrao();
        }
    };
    b_ObservacaoPadrao.OnClick = [this](Component*) { InsereObservacaoPadrao(); };
    b_CondicoesEspeciais.OnClick = [this](Component*) { InsereCondicoesEspeciais(); };
    OnKeyDown = Bind(this, &TF_Fretes_CTRC_Detalhe::FormKeyDown);
}
