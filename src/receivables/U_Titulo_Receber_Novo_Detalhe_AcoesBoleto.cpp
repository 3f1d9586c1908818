// The slip actions of the title detail's "Boleto" tab: show the newest
// stored slip, renew it through the slip dialog, substitute or supplement
// it, e-mail it; the invoice check they share; the buttons left to a title
// authorised at the payment service.

#include <exception>
#include <memory>
#include <string>

#include "boleto/U_EdocImpressaoBoleto.h"
#include "framework/global/CommercialChecks.h"
#include "framework/global/Controls.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "framework/global/Lookups.h"
#include "framework/notify/U_Notify.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Dialogs.h"
#include "receivables/BoletosTitulo.h"
#include "receivables/HistoricoRecebimento.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/slips/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "receivables/slips/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"

using namespace velta;
using namespace velta::ui;

namespace {

const char* const kAdvertencia = ".:: Advertência ::.";
const char* const kInformacao = ".:: Informação ::.";
const char* const kSemBoleto = "ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?";
const char* const kHistorico =
    "Operação não permitida porque o título já possui histórico de recebimento. Por favor "
    "utilize a opção Complementar!";
const char* const kValorModificado =
    "Operação não permitida porque o valor original do título já foi modificado. Por favor "
    "utilize a opção Substituir ou Complementar!";

void Informa(const std::string& texto) {
    MessageBox(texto, kInformacao, MB_OK | MB_ICONINFORMATION);
}

void Erro(const std::string& texto) {
    MessageBox(texto, kAdvertencia, MB_OK | MB_ICONERROR);
}

// The engine form of one use, released at the end.
struct MotorBoleto {
    TF_eDocImpressaoBoleto* form;
    MotorBoleto(Component* dono, bool lote, double empresa)
        : form(Create<TF_eDocImpressaoBoleto>(dono)) {
        form->ImpressaoBoletoPelaTelaTituloReceber = lote;
        form->Empresa = empresa;
    }
    ~MotorBoleto() { Free(form); }
    MotorBoleto(const MotorBoleto&) = delete;
    MotorBoleto& operator=(const MotorBoleto&) = delete;
};

}  // namespace

void TF_Titulo_Receber_Novo_Detalhe::ConfiguraBoletos() {
    Boletos = std::make_unique<TBoletosTitulo>(this, PageControl1, qryTituloReceberBoleto);
    Boletos->btnVisualizaBoleto.OnClick =
        Bind(this, &TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoClick);
    Boletos->btnNovoBoleto.OnClick =
        Bind(this, &TF_Titulo_Receber_Novo_Detalhe::btnNovoBoletoClick);
    Boletos->btnSubstituirBoleto.OnClick =
        Bind(this, &TF_Titulo_Receber_Novo_Detalhe::btnSubstituirBoletoClick);
    Boletos->btnComplementar.OnClick =
        Bind(this, &TF_Titulo_Receber_Novo_Detalhe::btnComplementarClick);
    Boletos->btnEnvia.OnClick = Bind(this, &TF_Titulo_Receber_Novo_Detalhe::btnEnviaClick);
    Boletos->btnVisualizaBoletoSerasa.OnClick =
        Bind(this, &TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoSerasaClick);
}

void TF_Titulo_Receber_Novo_Detalhe::ReabreAbasBoleto(const rtl::Variant& chave) {
    Boletos->ReabreSerasa(chave);
    HabilitaControles(Boletos->pnlBotoesBoleto, !Consulta());
    HabilitaControles(Boletos->pnlBotoesSerasa, true);
    RestringeBotoesBoleto();
}

double TF_Titulo_Receber_Novo_Detalhe::ChaveTitulo() const {
    return MainTable != nullptr && MainTable->Active() ? MainTable->FieldByName("CHAVE").AsFloat()
                                                       : 0;
}

bool TF_Titulo_Receber_Novo_Detalhe::PossuiBoleto() {
    return qryTituloReceberBoleto.Active() && !qryTituloReceberBoleto.IsEmpty();
}

bool TF_Titulo_Receber_Novo_Detalhe::VerificaSituacaoNota(double p_sequencial_titulo_receber) {
    db::Params p;
    p.CreateParam("TITULO").SetAsFloat(p_sequencial_titulo_receber);
    const auto nota = framework::FirstRow(
        "SELECT /*PRG #4050*/ NF.SITUACAO, NF.NUMERO_DOCUMENTO\n"
        "  FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
        "  JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA\n"
        "  JOIN VELTA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL\n"
        " WHERE R.SEQUENCIAL_TITULO_RECEBER = :TITULO\n"
        " ORDER BY R.SEQUENCIAL_RELACIONAMENTO",
        p);
    if (!nota || rtl::VarToStr(nota->Field("SITUACAO")) == "A")
        return true;
    const std::string texto = "Só é possível visualizar o boleto se a Nota Fiscal " +
                              rtl::VarToStr(nota->Field("NUMERO_DOCUMENTO")) +
                              " estiver Autorizada!";
    if (ImpressaoBoletoPelaTelaTituloReceber)
        throw rtl::Exception(texto);
    Erro(texto + " Por favor, verifique!");
    return false;
}

void TF_Titulo_Receber_Novo_Detalhe::RestringeBotoesBoleto() {
    if (MainTable == nullptr || !MainTable->Active() ||
        MainTable->FieldByName("SUPPLIER_CODIGO_AUTORIZACAO").IsNull())
        return;
    HabilitaControles(Boletos->pnlBotoesBoleto, false);
    Boletos->btnVisualizaBoleto.SetEnabled(true);
    Boletos->btnEnvia.SetEnabled(true);
}

void TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoClick(Component*) {
    if (!Boletos->btnVisualizaBoleto.Enabled() || MainTable == nullptr)
        return;
    ImpressaoBoletoPelaTelaTituloReceber = false;
    if (!PossuiBoleto()) {
        if (MessageBox(kSemBoleto, kAdvertencia, MB_YESNO | MB_ICONWARNING) == IDYES)
            btnNovoBoletoClick(this);
        return;
    }
    if (!VerificaSituacaoNota(ChaveTitulo()))
        return;
    MotorBoleto motor(this, false, MainTable->FieldByName("CODIGO_EMPRESA").AsFloat());
    motor.form->ImprimeBoletoGerado(ChaveTitulo(), true);
}

bool TF_Titulo_Receber_Novo_Detalhe::PossuiHistoricoRecebimento() {
    Historico->Reabre(MainTable->FieldByName("CHAVE").Value());
    return !Historico->Q_Baixa.IsEmpty();
}

bool TF_Titulo_Receber_Novo_Detalhe::ValorOriginalModificado() {
    db::Params p;
    p.CreateParam("TITULO").SetAsFloat(ChaveTitulo());
    return framework::FirstRow(
               "SELECT /*PRG #4050*/ 1\n"
               "  FROM VELTA_FIN.INSTRUCAO_TITULO I\n"
               "  JOIN VELTA_FIN.INSTRUCAO_COBRANCA C\n"
               "    ON C.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA\n"
               " WHERE I.SEQUENCIAL_TITULO_RECEBER = :TITULO\n"
               "   AND C.CAMPO_MODIFICACAO = 'V' AND NVL(C.TIPO_COMPLEMENTO, 'N') = 'N'\n"
               "   AND NVL(C.ATUALIZA_TITULO, 0) = 1\n"
               "   AND EXISTS (SELECT 1 FROM VELTA_FIN.TITULO_RECEBER_BOLETO B\n"
               "                WHERE B.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER)",
               p)
        .has_value();
}

double TF_Titulo_Receber_Novo_Detalhe::ContaBoleto() {
    const db::Field& correspondente = MainTable->FieldByName("SEQ_CONTA_CORRESPONDENTE");
    if (!correspondente.IsNull() && correspondente.AsFloat() > 0)
        return correspondente.AsFloat();
    const db::Field& conta = MainTable->FieldByName("SEQUENCIAL_CONTA_CORRENTE");
    return conta.IsNull() ? 0 : conta.AsFloat();
}

void TF_Titulo_Receber_Novo_Detalhe::btnNovoBoletoClick(Component*) {
    if (!Boletos->btnNovoBoleto.Enabled() || MainTable == nullptr || !MainTable->Active())
        return;
    db::Query& titulo = *MainTable;
    if (Editando()) {
        Grava();
        if (titulo.State() == db::DatasetState::Browse)
            titulo.Edit();
    }
    const double especie = titulo.FieldByName("ID_ESPECIE_COBRANCA").AsFloat();
    if (PossuiBoleto() && !RetornaValorCampo("VELTA_FIN.ESPECIE_COBRANCA", "ID_CONVENIO_PLUGBOLETO",
                                             "ID_ESPECIE_COBRANCA", "", rtl::Variant(especie))
                               .IsNullOrEmpty()) {
        MessageBox(
            "Atenção! Não é permitido atualizar boletos para Espécie de Cobrança que "
            "utiliza PlugBoleto! Utilize as opções substituir ou complementar",
            kAdvertencia, MB_OK | MB_ICONWARNING);
        return;
    }
    if (!VerificaSituacaoNota(ChaveTitulo()))
        return;
    if (PossuiHistoricoRecebimento()) {
        Informa(kHistorico);
        return;
    }
    if (ValorOriginalModificado()) {
        Informa(kValorModificado);
        return;
    }
    if (!BoletoHomologado(titulo.FieldByName("NUMERO_CONTA").AsString(), true, especie,
                          ContaBoleto()))
        return;
    F_Titulo_Receber_Novo_Detalhe_Boleto = Create<TF_Titulo_Receber_Novo_Detalhe_Boleto>(this);
    struct Libera {
        ~Libera() {
            Free(F_Titulo_Receber_Novo_Detalhe_Boleto);
            F_Titulo_Receber_Novo_Detalhe_Boleto = nullptr;
        }
    } libera;
    TF_Titulo_Receber_Novo_Detalhe_Boleto& dialogo = *F_Titulo_Receber_Novo_Detalhe_Boleto;
    dialogo.setSequencialTitulo(ChaveTitulo());
    dialogo.habilitaOpcaoValorDocumento(ParametroVenda("DESCONTO_ABATIMENTO_BOLETO") == 1);
    dialogo.ShowModal();
    if (dialogo.getNovoBoletoGerado())
        ReabreBoletos(titulo.FieldByName("CHAVE").Value());
}

double TF_Titulo_Receber_Novo_Detalhe::ParametroVenda(const char* coluna) {
    if (MainTable == nullptr || !MainTable->Active())
        return 0;
    db::Params p;
    p.CreateParam("EMPRESA").SetValue(MainTable->FieldByName("CODIGO_EMPRESA").Value());
    const auto linha =
        framework::FirstRow(std::string("SELECT /*PRG #4050*/ ") + coluna +
                                " FROM VELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA",
                            p);
    return linha && !linha->values.at(0).IsNullOrEmpty() ? linha->values.at(0).AsFloat() : 0;
}

bool TF_Titulo_Receber_Novo_Detalhe::OriginadoDeBoletoSubstituto() {
    db::Params p;
    p.CreateParam("TITULO").SetAsFloat(ChaveTitulo());
    return framework::FirstRow(
               // A conversion made by the substitute and supplementary slip
               // dialog ("S" or "C").
               "SELECT /*PRG #4050*/ 1 FROM VELTA_FIN.ITEM_CONVERSAO_RECEBER I"
               "  JOIN VELTA_FIN.CONVERSAO_TITULO_RECEBER C"
               "    ON C.SEQUENCIAL_CONVERSAO = I.SEQUENCIAL_CONVERSAO"
               " WHERE I.SEQUENCIAL_TITULO_DESTINO = :TITULO"
               "   AND C.ORIGEM_PROCESSO IN ('S', 'C')",
               p)
        .has_value();
}

int TF_Titulo_Receber_Novo_Detalhe::PossuiRetiradaBanco() {
    db::Params p;
    p.CreateParam("TITULO").SetAsFloat(ChaveTitulo());
    const auto linha = framework::FirstRow(
        "SELECT /*PRG #4050*/ VELTA_FIN.PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO(:TITULO)"
        " possui_retirada_banco FROM DUAL",
        p);
    return linha && !linha->values.at(0).IsNullOrEmpty()
               ? static_cast<int>(linha->values.at(0).AsFloat())
               : 0;
}

std::string TF_Titulo_Receber_Novo_Detalhe::InstrucaoCancelamento() {
    return rtl::FloatToStr(ParametroVenda("CODIGO_INSTRUCAO_CANCELAMENTO"));
}

rtl::Currency TF_Titulo_Receber_Novo_Detalhe::ValorAtualizado() {
    const db::Field* f = MainTable->FindField("VALOR_ATUALIZADO");
    return f == nullptr ? rtl::Currency() : rtl::CurrencyOf(f->Value());
}

void TF_Titulo_Receber_Novo_Detalhe::btnSubstituirBoletoClick(Component*) {
    if (!Boletos->btnSubstituirBoleto.Enabled() || MainTable == nullptr || !MainTable->Active())
        return;
    if (!PossuiBoleto()) {
        Informa(
            "Não é permitido gerar um complemento se não foi gerado boleto! Por favor, "
            "verifique!");
        return;
    }
    if (!VerificaSituacaoNota(ChaveTitulo()))
        return;
    if (OriginadoDeBoletoSubstituto()) {
        Erro(
            "Não é permitido gerar um Boleto Substituto de um Título que foi originado de um "
            "Boleto Substituto ou Complementar! ");
        return;
    }
    const int retirada = PossuiRetiradaBanco();
    if (PossuiHistoricoRecebimento()) {
        Informa(kHistorico);
        return;
    }
    if (retirada == 1 && ValorAtualizado() > rtl::Currency()) {
        AbreBoletoComplementar("S", "Título a Receber Detalhe - Boleto Substituto", true);
        return;
    }
    if (retirada == 0) {
        Informa("Operação não permitida! O título não possui a instrução (" +
                InstrucaoCancelamento() + ") de retirada do banco. Por favor verifique!");
        return;
    }
    // The withdrawal instruction with nothing left to pay (a negative value
    // included): the title counts as settled.
    Informa("Operação não permitida porque o título já foi baixado. Por favor verifique!");
}

void TF_Titulo_Receber_Novo_Detalhe::btnComplementarClick(Component*) {
    if (!Boletos->btnComplementar.Enabled() || MainTable == nullptr || !MainTable->Active())
        return;
    if (!PossuiBoleto()) {
        Informa(
            "Não é permitido gerar um complemento se não foi gerado boleto! Por favor, "
            "verifique!");
        return;
    }
    if (!VerificaSituacaoNota(ChaveTitulo()))
        return;
    if (OriginadoDeBoletoSubstituto()) {
        Erro(
            "Não é permitido gerar um Boleto Complementar de um Título que foi originado de um "
            "Boleto Substituto ou Complementar! ");
        return;
    }
    const int retirada = PossuiRetiradaBanco();
    if (!PossuiHistoricoRecebimento()) {
        Informa(
            "Operação não permitida porque o título não possui histórico de recebimento! "
            "Por favor utilize a opção Substituir!");
        return;
    }
    if (retirada == 1 && ValorAtualizado() > rtl::Currency()) {
        AbreBoletoComplementar("C", "Título a Receber Detalhe - Boleto Complementar", false);
        return;
    }
    Informa("Operação não permitida! O título não possui a instrução (" + InstrucaoCancelamento() +
            ") de retirada do banco, ou já está baixado. Por favor verifique!");
}

void TF_Titulo_Receber_Novo_Detalhe::AbreBoletoComplementar(const std::string& origem,
                                                            const std::string& legenda,
                                                            bool atualizaMesmoComErro) {
    F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar =
        Create<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>(this);
    struct Libera {
        ~Libera() {
            Free(F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar);
            F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar = nullptr;
        }
    } libera;
    F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar->SetCaption(legenda);
    F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar->v_origem_processo = origem;
    // The title's open value and the screen shown again, also after an
    // error of the substitute dialog.
    const auto atualiza = [this] {
        if (!Editando())
            MainTable->Edit();
        MainTable->FieldByName("VALOR_ABERTO")
            .SetValue(RetornaValorCampo("VELTA_FIN.TITULO_RECEBER",
                                        "VELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO("
                                        "SEQUENCIAL_TITULO_RECEBER)",
                                        "SEQUENCIAL_TITULO_RECEBER", "",
                                        MainTable->FieldByName("CHAVE").Value()));
        FormShow(this);
    };
    try {
        F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar->ShowModal();
    } catch (...) {
        if (atualizaMesmoComErro)
            atualiza();
        throw;
    }
    atualiza();
}

void TF_Titulo_Receber_Novo_Detalhe::btnEnviaClick(Component*) {
    if (!Boletos->btnEnvia.Enabled() || MainTable == nullptr || !MainTable->Active())
        return;
    if (!PossuiBoleto()) {
        if (MessageBox(kSemBoleto, kAdvertencia, MB_YESNO | MB_ICONWARNING) == IDYES)
            btnNovoBoletoClick(this);
        return;
    }
    if (MessageBox("Deseja Gerar Notificação para o Título Selecionado?", ".:: Confirmação ::.",
                   MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    db::Query& t = *MainTable;
    const double empresa = t.FieldByName("CODIGO_EMPRESA").AsFloat();
    // The newest slip into the private temporary folder under its stored
    // name's base name; the file stays there.
    std::string caminho;
    {
        MotorBoleto motor(this, false, empresa);
        caminho = motor.form->carregarBoleto(ChaveTitulo());
    }
    if (caminho.empty())
        throw rtl::Exception("Não foi possível gravar o boleto no diretório temporário.");
    const std::string nome = caminho.substr(caminho.find_last_of('/') + 1);
    TF_Notify* notificacao = Create<TF_Notify>(this);
    struct Libera {
        TF_Notify* f;
        ~Libera() { Free(f); }
    } libera{notificacao};
    auto entidade = std::make_shared<TEntidade>();
    if (const db::Field* id = t.FindField("ID_ENTIDADE"))
        entidade->idEntidade = id->Value();
    const auto campo = [&t](const char* nomeCampo) {
        const db::Field* f = t.FindField(nomeCampo);
        return f == nullptr ? rtl::Variant(std::string()) : rtl::Variant(f->AsString());
    };
    for (auto [tag, coluna] :
         {std::pair{"<EMPRESA_CNPJ>", "EMPRESA_CNPJ"},
          std::pair{"<EMPRESA_RAZAO_SOCIAL>", "EMPRESA_RAZAO_SOCIAL"},
          std::pair{"<EMPRESA_ENDERECO>", "EMPRESA_ENDERECO"},
          std::pair{"<EMPRESA_CEP>", "EMPRESA_CEP"}, std::pair{"<EMPRESA_UF>", "EMPRESA_UF"},
          std::pair{"<EMPRESA_CIDADE>", "EMPRESA_CIDADE"},
          std::pair{"<CLIENTE_CNPJ>", "CLIENTE_CNPJ"},
          std::pair{"<CLIENTE_RAZAO_SOCIAL>", "RAZAO_SOCIAL_CLIENTE"},
          std::pair{"<RAZAO_SOCIAL_REPRESENTANTE>", "RAZAO_SOCIAL_REPRESENTANTE"},
          std::pair{"<TITULO_NUMERO_NOTA>", "NOTA_SAIDA"},
          std::pair{"<TITULO_DATA_VENCIMENTO>", "DATA_VENCIMENTO"}})
        entidade->adicionarTag(rtl::Variant(std::string(tag)), campo(coluna));
    entidade->adicionarTag(rtl::Variant(std::string("<LISTA_ANEXO>")), rtl::Variant(nome));
    for (const char* tag :
         {"<CLIENTE_LISTA_ATRASADOS>", "<CLIENTE_TOTAL_ATRASADOS>", "<CLIENTE_LISTA_VENCER>",
          "<CLIENTE_TOTAL_VENCER>", "<CLIENTE_LISTA_ABERTOS>", "<CLIENTE_TOTAL_ABERTOS>",
          "<CLIENTE_LIMITE_CREDITO>", "<CLIENTE_SALDO_LIMITE_CREDITO>", "<DATA_REMESSA>",
          "<CONTA_REMESSA>", "<AGENCIA_REMESSA>", "<CLIENTE_TITULOS_VENCIMENTO_DIA>"})
        entidade->adicionarTag(rtl::Variant(std::string(tag)), rtl::Variant(std::string()));
    TListaEntidades entidades;
    entidades.AddObject(rtl::VarToStr(entidade->idEntidade), entidade);
    notificacao->gerenciarNotificacoes(1, "VELTA_VEN.ENTIDADE", &entidades, empresa, true);
    TAnexo anexo;
    anexo.caminhoArquivo = rtl::Variant(caminho);
    anexo.nomeArquivo = rtl::Variant(nome);
    anexo.tamanhoArquivo = rtl::Variant(notificacao->getTamanhoArquivoFormatado(caminho));
    notificacao->adicionarAnexo(anexo, 0);
    if (ParametroEmpresa("ENVIAR_EMAIL_BOLETO") == 1) {
        const rtl::Variant texto = rtl::Variant(ParametroEmpresa("ID_AUTO_TEXTO"));
        notificacao->edtAssunto.SetText(rtl::VarToStr(RetornaValorCampo(
            "VELTA.AUTO_TEXTO", "ASSUNTO", "ID_AUTO_TEXTO", "id_processo_notificacao = 1", texto)));
        notificacao->meMensagens.AddLine(
            rtl::VarToStr(RetornaValorCampo("VELTA.AUTO_TEXTO", "MENSAGEM", "ID_AUTO_TEXTO",
                                            "id_processo_notificacao = 1", texto)));
    }
    notificacao->ShowModal();
}

void TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoSerasaClick(Component*) {
    db::Query& item = Boletos->Q_BoletoSerasa;
    if (!Boletos->btnVisualizaBoletoSerasa.Enabled() || MainTable == nullptr || !item.Active() ||
        item.IsEmpty())
        return;
    if (item.FieldByName("DATA_FECHAMENTO").IsNull() &&
        item.FieldByName("USUARIO_FECHAMENTO").IsNull()) {
        Erro("Atenção! Não é possivel visualizar o boleto pois a remessa " +
             item.FieldByName("NUMERO_REMESSA").AsString() +
             " ainda não foi fechada. Por favor, verifique!");
        return;
    }
    // The temporary title, its slip and the title's removal: one
    // transaction, nothing committed before the end.
    db::Database& banco = framework::DataBase();
    const bool propria = !banco.InTransaction();
    if (propria)
        banco.StartTransaction();
    try {
        db::Database::Savepoint ponto(banco);
        db::Params p;
        p.CreateParam("ITEM").SetValue(item.FieldByName("ID_SERASA_PEFIN_ITEM").Value());
        framework::Execute(
            "DECLARE"
            "  V_TITULO NUMBER;"
            "BEGIN"
            "  V_TITULO := VELTA_FIN.PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN(:ITEM);"
            "END;",
            p);
        const rtl::Variant chave = MainTable->FieldByName("CHAVE").Value();
        Boletos->ReabreSerasa(chave);
        const rtl::Variant gerado = item.FieldByName("SEQUENCIAL_TITULO_GERADO").Value();
        LimpaClausulaIn(10);
        InsereClausulaIn(10, gerado);
        {
            MotorBoleto motor(this, ImpressaoBoletoPelaTelaTituloReceber,
                              MainTable->FieldByName("CODIGO_EMPRESA").AsFloat());
            motor.form->ID_SERASA_PEFIN_ITEM = item.FieldByName("ID_SERASA_PEFIN_ITEM").AsFloat();
            motor.form->Imprimir = false;
            motor.form->GerarBoleto("M", "N", 0, item.FieldByName("DATA_BASE").AsDateTime(), "",
                                    true, true, false);
        }
        db::Params t;
        t.CreateParam("TITULO").SetValue(gerado);
        framework::Execute(
            "DELETE /*PRG #4050*/ FROM VELTA_FIN.TITULO_RECEBER"
            " WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO",
            t);
        item.Edit();
        item.FieldByName("SEQUENCIAL_TITULO_GERADO").Clear();
        item.Post();
        item.ApplyUpdates();
        ponto.Keep();
    } catch (...) {
        if (propria && banco.InTransaction())
            banco.Rollback();
        item.CancelUpdates();
        throw;
    }
    if (propria)
        banco.Commit();
    item.CommitUpdates();
}

void TF_Titulo_Receber_Novo_Detalhe::NovoBoletoLote() {
    if (F_Titulo_Receber_Novo == nullptr || MainTable == nullptr)
        return;
    TF_Titulo_Receber_Novo& tela = *F_Titulo_Receber_Novo;
    db::Query& q = *MainTable;
    q.DisableControls();
    struct Dialogo {
        TF_Titulo_Receber_Novo_Detalhe& dono;
        db::Query& q;
        Dialogo(TF_Titulo_Receber_Novo_Detalhe& d, db::Query& lista) : dono(d), q(lista) { Novo(); }
        ~Dialogo() {
            Libera();
            q.EnableControls();
        }
        void Novo() {
            F_Titulo_Receber_Novo_Detalhe_Boleto =
                Create<TF_Titulo_Receber_Novo_Detalhe_Boleto>(&dono);
        }
        void Libera() {
            if (F_Titulo_Receber_Novo_Detalhe_Boleto != nullptr)
                Free(F_Titulo_Receber_Novo_Detalhe_Boleto);
            F_Titulo_Receber_Novo_Detalhe_Boleto = nullptr;
        }
    } dialogo{*this, q};
    for (q.First(); !q.Eof(); q.Next()) {
        if (q.FieldByName("check").AsString() != "1" ||
            q.FieldByName("QTDE_BOLETOS").AsFloat() != 0)
            continue;
        const double chave = q.FieldByName("CHAVE").AsFloat();
        tela.LimpaInconsistencias(chave);
        bool recusado = true;
        if (q.FieldByName("TIPO_COBRANCA").AsString() != "CO") {
            tela.InsereInconsistencia(
                "Somente é permitido gerar boletos para títulos de Espécie "
                "Cobrança do Tipo Cobrança!",
                chave);
        } else if (!q.FieldByName("DATA_BAIXA").IsNull()) {
            tela.InsereInconsistencia("Não é permitido gerar boleto de títulos liquidados!", chave);
        } else {
            recusado = false;
            try {
                VerificaSituacaoNota(chave);
            } catch (const std::exception& e) {
                tela.InsereInconsistencia(e.what(), chave);
                recusado = true;
            }
            // Settlement history or a changed value stops the whole batch.
            if (PossuiHistoricoRecebimento()) {
                dialogo.Libera();
                throw rtl::Exception(kHistorico);
            }
            if (ValorOriginalModificado()) {
                dialogo.Libera();
                throw rtl::Exception(kValorModificado);
            }
            const db::Field& conta = q.FieldByName("SEQUENCIAL_CONTA_CORRENTE");
            if (conta.IsNull() || conta.AsFloat() <= 0) {
                vErroHomologacao = false;
                tela.InsereInconsistencia("Não foi informado a Conta Corrente no Título a Receber!",
                                          chave);
                recusado = true;
            } else if (!BoletoHomologado(q.FieldByName("NUMERO_CONTA").AsString(), false,
                                         q.FieldByName("ID_ESPECIE_COBRANCA").AsFloat(),
                                         ContaBoleto())) {
                vErroHomologacao = true;
                const rtl::Variant numero =
                    RetornaValorCampo("VELTA_FIN.CONTA_CORRENTE", "NUMERO_CONTA",
                                      "SEQUENCIAL_CONTA_CORRENTE", "", conta.Value());
                tela.InsereInconsistencia(
                    "ATENÇÃO: Não está homologada a impressão de boleto para a conta \" " +
                        rtl::VarToStr(numero) + " \", espécie de cobrança " +
                        rtl::FormatFloat("00000", q.FieldByName("ID_ESPECIE_COBRANCA").AsFloat()) +
                        " e não será possível a emissão do boleto, por favor, contacte o "
                        "administrador do sistema!",
                    chave);
                recusado = true;
            }
        }
        if (recusado)
            continue;
        try {
            TF_Titulo_Receber_Novo_Detalhe_Boleto& d = *F_Titulo_Receber_Novo_Detalhe_Boleto;
            d.ImpressaoBoletoPelaTelaTituloReceber = true;
            d.setSequencialTitulo(chave);
            if (vMostrouTelaImpressaoBoleto) {
                // The choices of the first confirmation, without a window.
                d.edtDataBase.SetDate(tela.ImpressaoBoletoDataBase);
                d.mmJustificativa.SetText(tela.ImpressaoBoletoJustificativa);
                d.rdgValorDocumento.SetItemIndex(tela.ImpressaoBoletoValorDocumento);
                if (tela.ImprimeVisualiza == "V")
                    d.B_VisualizaClick(&d);
                else
                    d.B_ImprimeClick(&d);
                d.Close();
            } else {
                vMostrouTelaImpressaoBoleto = true;
                d.HabilitaDesabilitaComponentes(tela.BoletosNovos > 0);
                d.ShowModal();
            }
        } catch (const rtl::EAbort&) {
            throw;
        } catch (const std::exception& e) {
            tela.InsereInconsistencia(e.what(), chave);
            dialogo.Libera();
            dialogo.Novo();
        }
    }
}
