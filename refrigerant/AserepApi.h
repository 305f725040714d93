#ifndef TRELLISOR_ASEREP_API_H
#define TRELLISOR_ASEREP_API_H
/*
 * Entry points of the ASEREP property library ("ASEREP32.DLL", on Linux "libASEREP32.so"), as the
 * backend looks them up with dlsym and as our stand-in library exports them.
 *
 * Conventions every entry point keeps:
 * - Text arguments are NUL-terminated ANSI (Windows-1252) text; the fluid name comes first.
 * - Numbers are doubles in SI units, passed and returned unconverted: K, Pa, m3/kg, J/kg, J/(kg K),
 *   kg/kg for the vapour quality, m/s, Pa s, W/(m K), N/m; the molar mass in kg/mol.
 * - Outputs are written through pointers, and only on success.
 * - ILK functions answer a 16-bit Boolean, the version 4 and 5 functions a 16-bit integer; in both,
 *   zero is success and anything else failure.
 * - Text outputs of the version 4 set go to a caller's buffer of ASEREP_TEXT_BUFFER characters.
 *
 * The three lists below are in lookup order. ASEREP_ILK_ENTRY_POINTS(X) calls
 * X(Name, Parameters); the version 4 and 5 lists call X(Name, FieldSuffix, Parameters), where Name is
 * the exported name and FieldSuffix the spelling of the binding's field (four differ in case).
 * Function-pointer types are named "T" + name for ILK and "TASEREP_" + name for the other two.
 */
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int16_t TAserepWordBool; /* ILK answer: 0 success */
typedef int16_t TAserepResult;   /* version 4 and 5 answer: 0 success */

/* Characters of the fluid-name and fluid-folder buffers, the terminating NUL included. */
#define ASEREP_NAME_BUFFER 256
/* Characters of the text buffers of the version 4 text functions (1000 and the NUL). */
#define ASEREP_TEXT_BUFFER 1001
/* Characters of the revision buffer a caller hands to ILK_Revision. */
#define ASEREP_REVISION_BUFFER 1000
/* Doubles of the component array of the two ILK mixture functions. */
#define ASEREP_COMP_ARRAY 5

#define ASEREP_ILK_ENTRY_POINTS(X)                                                     \
  X(ILK_Set_Fluids, (const char* FluidPath))                                           \
  X(ILK_Revision, (char** RevisionText))                                               \
  X(ILK_Molmas, (const char* Refrigerant, double* MolMas))                             \
  X(ILK_tfreez, (const char* Refrigerant, double* tfreez))                             \
  X(ILK_tc, (const char* Refrigerant, double* Tc))                                     \
  X(ILK_pc, (const char* Refrigerant, double* Pc))                                     \
  X(ILK_vc, (const char* Refrigerant, double* Vc))                                     \
  X(ILK_p_B, (const char* Refrigerant, double T, double* p_B))                         \
  X(ILK_p_D, (const char* Refrigerant, double T, double* p_D))                         \
  X(ILK_t_B, (const char* Refrigerant, double p, double* T_B))                         \
  X(ILK_t_D, (const char* Refrigerant, double p, double* T_D))                         \
  X(ILK_V_L, (const char* Refrigerant, double T, double* v_L))                         \
  X(ILK_V_V, (const char* Refrigerant, double T, double p, double* v_V))               \
  X(ILK_h_L, (const char* Refrigerant, double T, double* h_L))                         \
  X(ILK_s_L, (const char* Refrigerant, double T, double* s_L))                         \
  X(ILK_h_V, (const char* Refrigerant, double T, double p, double* h_V))               \
  X(ILK_s_V, (const char* Refrigerant, double T, double p, double* s_V))               \
  X(ILK_cv, (const char* Refrigerant, double T, double p, double* cv_V))               \
  X(ILK_cp, (const char* Refrigerant, double T, double p, double* cp_V))               \
  X(ILK_Kappa, (const char* Refrigerant, double T, double p, double* Kappa_V))         \
  X(ILK_VS, (const char* Refrigerant, double T, double p, double* VS_V))               \
  X(ILK_F_Entha, (const char* Refrigerant, double p, double h, double* T_V))           \
  X(ILK_F_Entro, (const char* Refrigerant, double p, double s, double* T_V))           \
  X(ILK_Visc_V, (const char* Refrigerant, double T, double p, double* Visc_V))         \
  X(ILK_Visc_L, (const char* Refrigerant, double T, double* Visc_L))                   \
  X(ILK_h_V_v, (const char* Refrigerant, double T, double v, double* h_V))             \
  X(ILK_s_V_v, (const char* Refrigerant, double T, double v, double* s_V))             \
  X(ILK_cv_v, (const char* Refrigerant, double T, double v, double* cv_V))             \
  X(ILK_cp_v, (const char* Refrigerant, double T, double v, double* cp_V))             \
  X(ILK_Kappa_v, (const char* Refrigerant, double T, double v, double* Kappa_V))       \
  X(ILK_Get_Mixture, (const char* Refrigerant, double* Component))                     \
  X(ILK_Mixture, (const char* Refrigerant, char** NewRefr, double* Component))         \
  X(ILK_p_V_v, (const char* Refrigerant, double T, double v, double* p_V))             \
  X(ILK_T_V_v, (const char* Refrigerant, double p, double v, double* T_V))             \
  X(ILK_cp_L, (const char* Refrigerant, double T, double* cp_L))                       \
  X(ILK_lambda_L, (const char* Refrigerant, double T, double* Lambda_L))               \
  X(ILK_lambda_V, (const char* Refrigerant, double T, double p, double* Lambda_V))     \
  X(ILK_sigma_L, (const char* Refrigerant, double T, double* Sigma))                   \
  X(ILK_Visc_V_v, (const char* Refrigerant, double T, double v, double* Visc_V))       \
  X(ILK_VS_V_v, (const char* Refrigerant, double T, double v, double* VS_V))           \
  X(ILK_lambda_V_v, (const char* Refrigerant, double T, double v, double* Lambda_V))   \
  X(ILK_Tvph, (const char* Refrigerant, double p, double h, double* T_V, double* v_V)) \
  X(ILK_Tvps, (const char* Refrigerant, double p, double s, double* T_v, double* V_v)) \
  X(ILK_RefVersion, (const char* RefVersion))

/* (Refrigerant; T; var value) and its relatives, spelled once for the long version 4 groups. */
#define ASEREP_ARGS_R_X (const char* Refrigerant, double* Value)
#define ASEREP_ARGS_R_T_X (const char* Refrigerant, double T, double* Value)
#define ASEREP_ARGS_R_T_V_X (const char* Refrigerant, double T, double V, double* Value)
#define ASEREP_ARGS_R_TEXT (const char* Refrigerant, char* Output)

#define ASEREP_VERSION4_ENTRY_POINTS(X)                                                      \
  X(library_info, library_info, (char* Output))                                              \
  X(library_version, library_version, (char* Output))                                        \
  X(fluid_file_author, fluid_file_author, ASEREP_ARGS_R_TEXT)                                \
  X(fluid_file_date, fluid_file_date, ASEREP_ARGS_R_TEXT)                                    \
  X(fluid_file_gui_version, fluid_file_gui_version, ASEREP_ARGS_R_TEXT)                      \
  X(fluid_file_data_source_eos, fluid_file_data_source_eos, ASEREP_ARGS_R_TEXT)              \
  X(fluid_file_data_version_eos, fluid_file_data_version_eos, ASEREP_ARGS_R_TEXT)            \
  X(fluid_file_data_source_trs, fluid_file_data_source_trs, ASEREP_ARGS_R_TEXT)              \
  X(fluid_file_data_version_trs, fluid_file_data_version_trs, ASEREP_ARGS_R_TEXT)            \
  X(fluid_file_fluid_name, fluid_file_fluid_name, ASEREP_ARGS_R_TEXT)                        \
  X(fluid_file_description, fluid_file_description, ASEREP_ARGS_R_TEXT)                      \
  X(fluid_equation_type, fluid_equation_type,                                                \
    (const char* Refrigerant, int32_t PhaseID, int32_t PropertyType, int32_t* EquationType)) \
  X(set_fluid_path, set_fluid_path, (const char* Path))                                      \
  X(Tmin_dew, Tmin_dew, ASEREP_ARGS_R_X)                                                     \
  X(Tmin_liq, Tmin_liq, ASEREP_ARGS_R_X)                                                     \
  X(Tmin, Tmin, ASEREP_ARGS_R_X)                                                             \
  X(Tmax, Tmax, ASEREP_ARGS_R_X)                                                             \
  X(pmin, Pmin, ASEREP_ARGS_R_X)                                                             \
  X(pmax, Pmax, ASEREP_ARGS_R_X)                                                             \
  X(vmin, Vmin, ASEREP_ARGS_R_X)                                                             \
  X(vmax, Vmax, ASEREP_ARGS_R_X)                                                             \
  X(m_mass, m_mass, ASEREP_ARGS_R_X)                                                         \
  X(T_crit, T_crit, ASEREP_ARGS_R_X)                                                         \
  X(p_crit, p_crit, ASEREP_ARGS_R_X)                                                         \
  X(v_crit, v_crit, ASEREP_ARGS_R_X)                                                         \
  X(v_B_T, v_B_T, ASEREP_ARGS_R_T_X)                                                         \
  X(v_D_T, v_D_T, ASEREP_ARGS_R_T_X)                                                         \
  X(p_B_T, p_B_T, ASEREP_ARGS_R_T_X)                                                         \
  X(p_D_T, p_D_T, ASEREP_ARGS_R_T_X)                                                         \
  X(p_C_T, p_C_T, ASEREP_ARGS_R_T_X)                                                         \
  X(h_B_T, h_B_T, ASEREP_ARGS_R_T_X)                                                         \
  X(h_D_T, h_D_T, ASEREP_ARGS_R_T_X)                                                         \
  X(h_C_T, h_C_T, ASEREP_ARGS_R_T_X)                                                         \
  X(s_B_T, s_B_T, ASEREP_ARGS_R_T_X)                                                         \
  X(s_D_T, s_D_T, ASEREP_ARGS_R_T_X)                                                         \
  X(s_C_T, s_C_T, ASEREP_ARGS_R_T_X)                                                         \
  X(cp_B_T, cp_B_T, ASEREP_ARGS_R_T_X)                                                       \
  X(cp_D_T, cp_D_T, ASEREP_ARGS_R_T_X)                                                       \
  X(cp_C_T, cp_C_T, ASEREP_ARGS_R_T_X)                                                       \
  X(cv_B_T, cv_B_T, ASEREP_ARGS_R_T_X)                                                       \
  X(cv_D_T, cv_D_T, ASEREP_ARGS_R_T_X)                                                       \
  X(cv_C_T, cv_C_T, ASEREP_ARGS_R_T_X)                                                       \
  X(ka_B_T, ka_B_T, ASEREP_ARGS_R_T_X)                                                       \
  X(ka_D_T, ka_D_T, ASEREP_ARGS_R_T_X)                                                       \
  X(ka_C_T, ka_C_T, ASEREP_ARGS_R_T_X)                                                       \
  X(sn_B_T, sn_B_T, ASEREP_ARGS_R_T_X)                                                       \
  X(sn_D_T, sn_D_T, ASEREP_ARGS_R_T_X)                                                       \
  X(sn_C_T, sn_C_T, ASEREP_ARGS_R_T_X)                                                       \
  X(visc_B_T, visc_B_T, ASEREP_ARGS_R_T_X)                                                   \
  X(visc_D_T, visc_D_T, ASEREP_ARGS_R_T_X)                                                   \
  X(visc_C_T, visc_C_T, ASEREP_ARGS_R_T_X)                                                   \
  X(cond_B_T, cond_B_T, ASEREP_ARGS_R_T_X)                                                   \
  X(cond_D_T, cond_D_T, ASEREP_ARGS_R_T_X)                                                   \
  X(cond_C_T, cond_C_T, ASEREP_ARGS_R_T_X)                                                   \
  X(surf_B_T, surf_B_T, ASEREP_ARGS_R_T_X)                                                   \
  X(surf_D_T, surf_D_T, ASEREP_ARGS_R_T_X)                                                   \
  X(surf_C_T, surf_C_T, ASEREP_ARGS_R_T_X)                                                   \
  X(p_V_Tv, p_V_Tv, ASEREP_ARGS_R_T_V_X)                                                     \
  X(h_V_Tv, h_V_Tv, ASEREP_ARGS_R_T_V_X)                                                     \
  X(s_V_Tv, s_V_Tv, ASEREP_ARGS_R_T_V_X)                                                     \
  X(cp_V_Tv, cp_V_Tv, ASEREP_ARGS_R_T_V_X)                                                   \
  X(cv_V_Tv, cv_V_Tv, ASEREP_ARGS_R_T_V_X)                                                   \
  X(ka_V_Tv, ka_V_Tv, ASEREP_ARGS_R_T_V_X)                                                   \
  X(sn_V_Tv, sn_V_Tv, ASEREP_ARGS_R_T_V_X)                                                   \
  X(visc_V_Tv, visc_V_Tv, ASEREP_ARGS_R_T_V_X)                                               \
  X(cond_V_Tv, cond_V_Tv, ASEREP_ARGS_R_T_V_X)                                               \
  X(surf_V_Tv, surf_V_Tv, ASEREP_ARGS_R_T_V_X)                                               \
  X(p_L_Tv, p_L_Tv, ASEREP_ARGS_R_T_V_X)                                                     \
  X(h_L_Tv, h_L_Tv, ASEREP_ARGS_R_T_V_X)                                                     \
  X(s_L_Tv, s_L_Tv, ASEREP_ARGS_R_T_V_X)                                                     \
  X(cp_L_Tv, cp_L_Tv, ASEREP_ARGS_R_T_V_X)                                                   \
  X(cv_L_Tv, cv_L_Tv, ASEREP_ARGS_R_T_V_X)                                                   \
  X(ka_L_Tv, ka_L_Tv, ASEREP_ARGS_R_T_V_X)                                                   \
  X(sn_L_Tv, sn_L_Tv, ASEREP_ARGS_R_T_V_X)                                                   \
  X(visc_L_Tv, visc_L_Tv, ASEREP_ARGS_R_T_V_X)                                               \
  X(cond_L_Tv, cond_L_Tv, ASEREP_ARGS_R_T_V_X)                                               \
  X(surf_L_Tv, surf_L_Tv, ASEREP_ARGS_R_T_V_X)                                               \
  X(T_B_p, T_B_p, (const char* Refrigerant, double Psat, double* T))                         \
  X(T_D_p, T_D_p, (const char* Refrigerant, double Psat, double* T))                         \
  X(T_C_p, T_C_p, (const char* Refrigerant, double P, double* T))                            \
  X(T_V_pv, T_V_pv, (const char* Refrigerant, double P, double V, double* T))                \
  X(v_V_Tp, v_V_Tp, (const char* Refrigerant, double T, double P, double* V))                \
  X(Tv_V_ps, Tv_V_ps, (const char* Refrigerant, double P, double S, double* T, double* V))   \
  X(Tv_V_hp, Tv_V_hp, (const char* Refrigerant, double H, double P, double* T, double* V))   \
  X(Tv_V_hs, Tv_V_hs, (const char* Refrigerant, double H, double S, double* T, double* V))   \
  X(T_L_pv, T_L_pv, (const char* Refrigerant, double P, double V, double* T))                \
  X(v_L_Tp, v_L_Tp, (const char* Refrigerant, double T, double P, double* V))                \
  X(Tv_L_ps, Tv_L_ps, (const char* Refrigerant, double P, double S, double* T, double* V))   \
  X(Tv_L_hp, Tv_L_hp, (const char* Refrigerant, double H, double P, double* T, double* V))   \
  X(Tv_L_hs, Tv_L_hs, (const char* Refrigerant, double H, double S, double* T, double* V))

#define ASEREP_VERSION5_ENTRY_POINTS(X)                                                      \
  X(p_TP_Tv, p_TP_Tv, ASEREP_ARGS_R_T_V_X)                                                   \
  X(h_TP_Tv, h_TP_Tv, ASEREP_ARGS_R_T_V_X)                                                   \
  X(s_TP_Tv, s_TP_Tv, ASEREP_ARGS_R_T_V_X)                                                   \
  X(x_TP_Tv, x_TP_Tv, ASEREP_ARGS_R_T_V_X)                                                   \
  X(T_B_v, T_B_v, (const char* Refrigerant, double Vsat, double* T))                         \
  X(T_D_v, T_D_v, (const char* Refrigerant, double Vsat, double* T))                         \
  X(T_B_h, T_B_h, (const char* Refrigerant, double Hsat, double* T))                         \
  X(T_D_h, T_D_h, (const char* Refrigerant, double Hsat, double* T))                         \
  X(T_C_h, T_C_h, (const char* Refrigerant, double h, double* T))                            \
  X(T_B_s, T_B_s, (const char* Refrigerant, double Ssat, double* T))                         \
  X(T_D_s, T_D_s, (const char* Refrigerant, double Ssat, double* T))                         \
  X(T_C_s, T_C_s, (const char* Refrigerant, double s, double* T))                            \
  X(T_TP_pv, T_TP_pv, (const char* Refrigerant, double p, double v, double* T))              \
  X(v_TP_Tp, v_TP_Tp, (const char* Refrigerant, double T, double p, double* v))              \
  X(Tv_TP_ps, Tv_TP_ps, (const char* Refrigerant, double p, double s, double* T, double* v)) \
  X(Tv_TP_hp, Tv_TP_hp, (const char* Refrigerant, double h, double p, double* T, double* v)) \
  X(Tv_TP_hs, Tv_TP_hs, (const char* Refrigerant, double h, double s, double* T, double* v)) \
  X(T_TP_vx, T_TP_vx, (const char* Refrigerant, double v, double x, double* T))              \
  X(v_TP_Tx, v_TP_Tx, (const char* Refrigerant, double T, double x, double* v))              \
  X(Tv_TP_px, Tv_TP_px, (const char* Refrigerant, double p, double x, double* T, double* v)) \
  X(Tv_TP_hx, Tv_TP_hx, (const char* Refrigerant, double h, double x, double* T, double* v)) \
  X(Tv_TP_sx, Tv_TP_sx, (const char* Refrigerant, double s, double x, double* T, double* v)) \
  X(phase_Tv, phase_Tv, (const char* Refrigerant, double T, double v, int16_t* phase))       \
  X(phase_pv, phase_pv, (const char* Refrigerant, double p, double v, int16_t* phase))       \
  X(phase_Tp, phase_Tp, (const char* Refrigerant, double T, double p, int16_t* phase))       \
  X(phase_ps, phase_ps, (const char* Refrigerant, double p, double s, int16_t* phase))       \
  X(phase_hp, phase_hp, (const char* Refrigerant, double h, double p, int16_t* phase))       \
  X(phase_hs, phase_hs, (const char* Refrigerant, double h, double s, int16_t* phase))       \
  X(p_Tv, p_Tv, ASEREP_ARGS_R_T_V_X)                                                         \
  X(h_Tv, h_Tv, ASEREP_ARGS_R_T_V_X)                                                         \
  X(s_Tv, s_Tv, ASEREP_ARGS_R_T_V_X)                                                         \
  X(cp_Tv, cp_Tv, ASEREP_ARGS_R_T_V_X)                                                       \
  X(cv_Tv, cv_Tv, ASEREP_ARGS_R_T_V_X)                                                       \
  X(ka_Tv, ka_Tv, ASEREP_ARGS_R_T_V_X)                                                       \
  X(sn_Tv, sn_Tv, ASEREP_ARGS_R_T_V_X)                                                       \
  X(visc_Tv, visc_Tv, ASEREP_ARGS_R_T_V_X)                                                   \
  X(cond_Tv, cond_Tv, ASEREP_ARGS_R_T_V_X)                                                   \
  X(surf_Tv, surf_Tv, ASEREP_ARGS_R_T_V_X)                                                   \
  X(T_pv, T_pv, (const char* Refrigerant, double p, double v, double* T))                    \
  X(v_Tp, v_Tp, (const char* Refrigerant, double T, double p, double* v))                    \
  X(Tv_ps, Tv_ps, (const char* Refrigerant, double p, double s, double* T, double* v))       \
  X(Tv_hp, Tv_hp, (const char* Refrigerant, double h, double p, double* T, double* v))       \
  X(Tv_hs, Tv_hs, (const char* Refrigerant, double h, double s, double* T, double* v))

#define ASEREP_DECLARE_ILK_TYPE(Name, Params) typedef TAserepWordBool(*T##Name) Params;
#define ASEREP_DECLARE_TYPE(Name, Field, Params) typedef TAserepResult(*TASEREP_##Name) Params;
ASEREP_ILK_ENTRY_POINTS(ASEREP_DECLARE_ILK_TYPE)
ASEREP_VERSION4_ENTRY_POINTS(ASEREP_DECLARE_TYPE)
ASEREP_VERSION5_ENTRY_POINTS(ASEREP_DECLARE_TYPE)
#undef ASEREP_DECLARE_ILK_TYPE
#undef ASEREP_DECLARE_TYPE

#ifdef __cplusplus
}
#endif

#endif
