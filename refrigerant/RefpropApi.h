/*
 * Describes the call interface of REFPROP in one macro table, from which the function-pointer
 * types are generated. A row carries the exported name, whether the library can do without it, and
 * the complete parameter list. Code that includes the header passes its own macro to the table to
 * produce whatever it needs per entry point, so names, order and signatures have a single source.
 * The buffer and array sizes defined ahead of the table belong to the same contract, since the
 * library receives bare pointers. The declarations sit inside extern "C" when compiled as C++,
 * while the header itself also stays valid C.
 */
#ifndef TRELLISOR_REFPROP_API_H
#define TRELLISOR_REFPROP_API_H
/*
 * Entry points of the REFPROP property library ("REFPROP.DLL", on Linux "libREFPROP.so"), as the
 * backend looks them up with dlsym and as our stand-in library exports them.
 *
 * Conventions every entry point keeps (the library's Fortran calling habits):
 * - Every number is passed by reference: integers as 32-bit ints, reals as doubles.
 * - Texts are pointers to zero-terminated ANSI text in the caller's buffer; the buffer lengths
 *   follow all other arguments as 32-bit ints passed by value, in the order of the texts.
 * - Units are molar: t K, p kPa, D mol/L, e and h J/mol, s, cv and cp J/(mol K), w m/s,
 *   eta micro-Pa s, tcx W/(m K), sigma N/m, molar mass g/mol.
 * - Compositions are arrays of REFPROP_NC_MAX mole fractions, first component first.
 * - ierr > 0 is an error (herr holds its text), ierr < 0 a warning, 0 success.
 * - Qualities q are molar unless a quality kind (kq) says otherwise: kq 1 molar, kq 2 mass. A
 *   single-phase state answers a q outside 0 ... 1 (below 0 liquid, above 1 vapour).
 * - Phase flags kph: 1 the saturated liquid (bubble side), 2 the saturated vapour (dew side).
 *
 * REFPROP_ENTRY_POINTS(X) calls X(Name, Required, Parameters) in lookup order. Required is 1 for the
 * entry points the backend needs to count the library as loaded. Function-pointer types are named
 * "T" + name.
 */
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The width must stay at 32 bits, because the library reads and writes these integers through
   pointers. With a 64-bit type such as long on 64-bit Linux, the library would fill only four of
   the eight bytes of an output like ierr, and the caller would read a number whose other half is
   whatever was there before. The type must also stay signed, since warnings come back as negative
   ierr values. The same type serves for the text lengths, although those are passed by value. */
typedef int32_t TrpInt;

/* Components of a composition array. */
#define REFPROP_NC_MAX 20
/* Characters of the folder, file, mixture-file and error-text buffers. */
#define REFPROP_FILE_BUFFER 255
/* Characters of the component-file list buffer (paths separated by "|"). */
#define REFPROP_FILES_BUFFER 10000
/* Characters of a reference-state or model-type text ("DEF", "NBP", "ASH", "IIR"; "EOS"). */
#define REFPROP_CODE_BUFFER 3
/* Doubles of the output array of REFPROPdll. */
#define REFPROP_OUTPUT_ARRAY 200

/* Parameter lists stand in their own parentheses so that their commas do not split them into
   several macro arguments. Only REFPROPdll and SATSPLNdll are marked 0. The compiler cannot check
   a row against the library, and swapping two double pointers still compiles, so the order
   matters: PHFLSHdll answers t and D after z, while PDFLSHdll takes D as input and answers t
   alone. Text lengths follow the order of the texts even when other arguments stand between them:
   SETMIXdll has hmxnme, hfmix, hrf, hfiles and herr, hence five lengths in that order. Each row
   but the last ends in a backslash. */
#define REFPROP_ENTRY_POINTS(X)                                                                                        \
  X(SETUPdll, 1,                                                                                                       \
    (TrpInt * nc, char* hfiles, char* hfmix, char* hrf, TrpInt* ierr, char* herr, TrpInt hfiles_len, TrpInt hfmix_len, \
     TrpInt hrf_len, TrpInt herr_len))                                                                                 \
  X(SETPATHdll, 1, (char* hpath, TrpInt hpath_len))                                                                    \
  X(SETREFdll, 1,                                                                                                      \
    (char* hrf, TrpInt* ixflag, double* x0, double* h0, double* s0, double* t0, double* p0, TrpInt* ierr, char* herr,  \
     TrpInt hrf_len, TrpInt herr_len))                                                                                 \
  X(SETMIXdll, 1,                                                                                                      \
    (char* hmxnme, char* hfmix, char* hrf, TrpInt* ncc, char* hfiles, double* x, TrpInt* ierr, char* herr,             \
     TrpInt hmxnme_len, TrpInt hfmix_len, TrpInt hrf_len, TrpInt hfiles_len, TrpInt herr_len))                         \
  X(SETMODdll, 1,                                                                                                      \
    (TrpInt * nc, char* htype, char* hmix, char* hcomp, TrpInt* ierr, char* herr, TrpInt htype_len, TrpInt hmix_len,   \
     TrpInt hcomp_len, TrpInt herr_len))                                                                               \
  X(GERG04dll, 1, (TrpInt * nc, TrpInt * iflag, TrpInt * ierr, char* herr, TrpInt herr_len))                           \
  X(REFPROPdll, 0,                                                                                                     \
    (char* hfld, char* hin, char* hout, TrpInt* iunits, TrpInt* imass, TrpInt* iflag, double* a, double* b, double* z, \
     double* output, char* hunits, TrpInt* iucode, double* x, double* y, double* x3, double* q, TrpInt* ierr,          \
     char* herr, TrpInt hfld_len, TrpInt hin_len, TrpInt hout_len, TrpInt hunits_len, TrpInt herr_len))                \
  X(SATSPLNdll, 0, (double* z, TrpInt* ierr, char* herr, TrpInt herr_len))                                             \
  X(CRITPdll, 1, (double* z, double* tc, double* pc, double* dc, TrpInt* ierr, char* herr, TrpInt herr_len))           \
  X(TPRHOdll, 1,                                                                                                       \
    (double* t, double* p, double* z, TrpInt* kph, TrpInt* kguess, double* D, TrpInt* ierr, char* herr,                \
     TrpInt herr_len))                                                                                                 \
  X(THERMdll, 1,                                                                                                       \
    (double* t, double* D, double* z, double* p, double* e, double* h, double* s, double* cv, double* cp, double* w,   \
     double* hjt))                                                                                                     \
  X(THERM3dll, 1,                                                                                                      \
    (double* t, double* D, double* z, double* xkappa, double* beta, double* xisenk, double* xkt, double* betas,        \
     double* bs, double* xkkt, double* thrott, double* pint, double* spht))                                            \
  X(THERM2dll, 1,                                                                                                      \
    (double* t, double* D, double* z, double* p, double* e, double* h, double* s, double* cv, double* cp, double* w,   \
     double* Zc, double* hjt, double* A, double* G, double* xkappa, double* beta, double* dPdD, double* d2PdD2,        \
     double* dPdT, double* dDdT, double* dDdP, double* d2PdT2, double* d2PdTD, double* spare3, double* spare4))        \
  X(THERM0dll, 1,                                                                                                      \
    (double* t, double* D, double* z, double* p, double* e, double* h, double* s, double* cv, double* cp, double* w,   \
     double* A, double* G))                                                                                            \
  X(ENTROdll, 1, (double* t, double* D, double* z, double* s))                                                         \
  X(ENTHALdll, 1, (double* t, double* D, double* z, double* h))                                                        \
  X(CVCPdll, 1, (double* t, double* D, double* z, double* cv, double* cp))                                             \
  X(PRESSdll, 1, (double* t, double* D, double* z, double* p))                                                         \
  X(AGdll, 1, (double* t, double* D, double* z, double* A, double* G))                                                 \
  X(DPDDdll, 1, (double* t, double* D, double* z, double* dPdD))                                                       \
  X(DPDD2dll, 1, (double* t, double* D, double* z, double* d2PdD2))                                                    \
  X(DPDTdll, 1, (double* t, double* D, double* z, double* dPdT))                                                       \
  X(DDDPdll, 1, (double* t, double* D, double* z, double* dDdP))                                                       \
  X(DDDTdll, 1, (double* t, double* D, double* z, double* dDdT))                                                       \
  X(DHD1dll, 1,                                                                                                        \
    (double* t, double* D, double* z, double* dhdt_d, double* dhdt_p, double* dhdd_t, double* dhdd_p, double* dhdp_t,  \
     double* dhdp_d))                                                                                                  \
  X(SATTdll, 1,                                                                                                        \
    (double* t, double* z, TrpInt* kph, double* p, double* Dl, double* Dv, double* x, double* y, TrpInt* ierr,         \
     char* herr, TrpInt herr_len))                                                                                     \
  X(SATPdll, 1,                                                                                                        \
    (double* p, double* z, TrpInt* kph, double* t, double* Dl, double* Dv, double* x, double* y, TrpInt* ierr,         \
     char* herr, TrpInt herr_len))                                                                                     \
  X(SATDdll, 1,                                                                                                        \
    (double* D, double* z, TrpInt* kph, TrpInt* kr, double* t, double* p, double* Dl, double* Dv, double* x,           \
     double* y, TrpInt* ierr, char* herr, TrpInt herr_len))                                                            \
  X(SATHdll, 1,                                                                                                        \
    (double* h, double* z, TrpInt* kph, TrpInt* nroot, TrpInt* k1, double* t1, double* p1, double* D1, TrpInt* k2,     \
     double* t2, double* p2, double* D2, TrpInt* ierr, char* herr, TrpInt herr_len))                                   \
  X(SATEdll, 1,                                                                                                        \
    (double* e, double* z, TrpInt* kph, TrpInt* nroot, TrpInt* k1, double* t1, double* p1, double* D1, TrpInt* k2,     \
     double* t2, double* p2, double* D2, TrpInt* ierr, char* herr, TrpInt herr_len))                                   \
  X(SATSdll, 1,                                                                                                        \
    (double* s, double* z, TrpInt* kph, TrpInt* nroot, TrpInt* k1, double* t1, double* p1, double* D1, TrpInt* k2,     \
     double* t2, double* p2, double* D2, TrpInt* k3, double* t3, double* p3, double* D3, TrpInt* ierr, char* herr,     \
     TrpInt herr_len))                                                                                                 \
  X(CV2PKdll, 1,                                                                                                       \
    (TrpInt * icomp, double* t, double* D, double* cv2p, double* csat, TrpInt* ierr, char* herr, TrpInt herr_len))     \
  X(CSATKdll, 1,                                                                                                       \
    (TrpInt * icomp, double* t, TrpInt* kph, double* p, double* D, double* csat, TrpInt* ierr, char* herr,             \
     TrpInt herr_len))                                                                                                 \
  X(DPTSATKdll, 1,                                                                                                     \
    (TrpInt * icomp, double* t, TrpInt* kph, double* p, double* D, double* csat, double* dpdt, TrpInt* ierr,           \
     char* herr, TrpInt herr_len))                                                                                     \
  X(TPFLSHdll, 1,                                                                                                      \
    (double* t, double* p, double* z, double* D, double* Dl, double* Dv, double* x, double* y, double* q, double* e,   \
     double* h, double* s, double* cv, double* cp, double* w, TrpInt* ierr, char* herr, TrpInt herr_len))              \
  X(TDFLSHdll, 1,                                                                                                      \
    (double* t, double* D, double* z, double* p, double* Dl, double* Dv, double* x, double* y, double* q, double* e,   \
     double* h, double* s, double* cv, double* cp, double* w, TrpInt* ierr, char* herr, TrpInt herr_len))              \
  X(THFLSHdll, 1,                                                                                                      \
    (double* t, double* h, double* z, TrpInt* kr, double* p, double* D, double* Dl, double* Dv, double* x, double* y,  \
     double* q, double* e, double* s, double* cv, double* cp, double* w, TrpInt* ierr, char* herr, TrpInt herr_len))   \
  X(TSFLSHdll, 1,                                                                                                      \
    (double* t, double* s, double* z, TrpInt* kr, double* p, double* D, double* Dl, double* Dv, double* x, double* y,  \
     double* q, double* e, double* h, double* cv, double* cp, double* w, TrpInt* ierr, char* herr, TrpInt herr_len))   \
  X(TEFLSHdll, 1,                                                                                                      \
    (double* t, double* e, double* z, TrpInt* kr, double* p, double* D, double* Dl, double* Dv, double* x, double* y,  \
     double* q, double* h, double* s, double* cv, double* cp, double* w, TrpInt* ierr, char* herr, TrpInt herr_len))   \
  X(PDFLSHdll, 1,                                                                                                      \
    (double* p, double* D, double* z, double* t, double* Dl, double* Dv, double* x, double* y, double* q, double* e,   \
     double* h, double* s, double* cv, double* cp, double* w, TrpInt* ierr, char* herr, TrpInt herr_len))              \
  X(PHFLSHdll, 1,                                                                                                      \
    (double* p, double* h, double* z, double* t, double* D, double* Dl, double* Dv, double* x, double* y, double* q,   \
     double* e, double* s, double* cv, double* cp, double* w, TrpInt* ierr, char* herr, TrpInt herr_len))              \
  X(PSFLSHdll, 1,                                                                                                      \
    (double* p, double* s, double* z, double* t, double* D, double* Dl, double* Dv, double* x, double* y, double* q,   \
     double* e, double* h, double* cv, double* cp, double* w, TrpInt* ierr, char* herr, TrpInt herr_len))              \
  X(PEFLSHdll, 1,                                                                                                      \
    (double* p, double* e, double* z, double* t, double* D, double* Dl, double* Dv, double* x, double* y, double* q,   \
     double* h, double* s, double* cv, double* cp, double* w, TrpInt* ierr, char* herr, TrpInt herr_len))              \
  X(HSFLSHdll, 1,                                                                                                      \
    (double* h, double* s, double* z, double* t, double* p, double* D, double* Dl, double* Dv, double* x, double* y,   \
     double* q, double* e, double* cv, double* cp, double* w, TrpInt* ierr, char* herr, TrpInt herr_len))              \
  X(ESFLSHdll, 1,                                                                                                      \
    (double* e, double* s, double* z, double* t, double* p, double* D, double* Dl, double* Dv, double* x, double* y,   \
     double* q, double* h, double* cv, double* cp, double* w, TrpInt* ierr, char* herr, TrpInt herr_len))              \
  X(DHFLSHdll, 1,                                                                                                      \
    (double* D, double* h, double* z, double* t, double* p, double* Dl, double* Dv, double* x, double* y, double* q,   \
     double* e, double* s, double* cv, double* cp, double* w, TrpInt* ierr, char* herr, TrpInt herr_len))              \
  X(DSFLSHdll, 1,                                                                                                      \
    (double* D, double* s, double* z, double* t, double* p, double* Dl, double* Dv, double* x, double* y, double* q,   \
     double* e, double* h, double* cv, double* cp, double* w, TrpInt* ierr, char* herr, TrpInt herr_len))              \
  X(DEFLSHdll, 1,                                                                                                      \
    (double* D, double* e, double* z, double* t, double* p, double* Dl, double* Dv, double* x, double* y, double* q,   \
     double* h, double* s, double* cv, double* cp, double* w, TrpInt* ierr, char* herr, TrpInt herr_len))              \
  X(TQFLSHdll, 1,                                                                                                      \
    (double* t, double* q, double* z, TrpInt* kq, double* p, double* D, double* Dl, double* Dv, double* x, double* y,  \
     double* e, double* h, double* s, double* cv, double* cp, double* w, TrpInt* ierr, char* herr, TrpInt herr_len))   \
  X(PQFLSHdll, 1,                                                                                                      \
    (double* p, double* q, double* z, TrpInt* kq, double* t, double* D, double* Dl, double* Dv, double* x, double* y,  \
     double* e, double* h, double* s, double* cv, double* cp, double* w, TrpInt* ierr, char* herr, TrpInt herr_len))   \
  X(VIRBdll, 1, (double* t, double* z, double* b))                                                                     \
  X(DBDTdll, 1, (double* t, double* z, double* dbt))                                                                   \
  X(VIRCdll, 1, (double* t, double* z, double* c))                                                                     \
  X(TRNPRPdll, 1,                                                                                                      \
    (double* t, double* D, double* z, double* eta, double* tcx, TrpInt* ierr, char* herr, TrpInt herr_len))            \
  X(FGCTYdll, 1, (double* t, double* D, double* z, double* f))                                                         \
  X(SURFTdll, 1, (double* t, double* Dl, double* z, double* sigma, TrpInt* ierr, char* herr, TrpInt herr_len))         \
  X(SURTENdll, 1,                                                                                                      \
    (double* t, double* Dl, double* Dv, double* x, double* y, double* sigma, TrpInt* ierr, char* herr,                 \
     TrpInt herr_len))                                                                                                 \
  X(DIELECdll, 1, (double* t, double* D, double* z, double* de))                                                       \
  X(MELTTdll, 1, (double* t, double* z, double* p, TrpInt* ierr, char* herr, TrpInt herr_len))                         \
  X(MELTPdll, 1, (double* p, double* z, double* t, TrpInt* ierr, char* herr, TrpInt herr_len))                         \
  X(SUBLTdll, 1, (double* t, double* z, double* p, TrpInt* ierr, char* herr, TrpInt herr_len))                         \
  X(SUBLPdll, 1, (double* p, double* z, double* t, TrpInt* ierr, char* herr, TrpInt herr_len))                         \
  X(INFOdll, 1,                                                                                                        \
    (TrpInt * icomp, double* wmm, double* ttrp, double* tnbpt, double* tc, double* pc, double* Dc, double* Zc,         \
     double* acf, double* dip, double* Rgas))                                                                          \
  X(WMOLdll, 1, (double* z, double* wm))                                                                               \
  X(XMASSdll, 1, (double* xmol, double* xkg, double* wmix))                                                            \
  X(XMOLEdll, 1, (double* xkg, double* xmol, double* wmix))                                                            \
  X(LIMITXdll, 1,                                                                                                      \
    (char* htyp, double* t, double* D, double* p, double* z, double* tmin, double* tmax, double* Dmax, double* pmax,   \
     TrpInt* ierr, char* herr, TrpInt htyp_len, TrpInt herr_len))                                                      \
  X(LIMITKdll, 1,                                                                                                      \
    (char* htyp, TrpInt* icomp, double* t, double* D, double* p, double* tmin, double* tmax, double* Dmax,             \
     double* pmax, TrpInt* ierr, char* herr, TrpInt htyp_len, TrpInt herr_len))                                        \
  X(QMASSdll, 1,                                                                                                       \
    (double* qmol, double* xl, double* xv, double* qkg, double* xlkg, double* xvkg, double* wliq, double* wvap,        \
     TrpInt* ierr, char* herr, TrpInt herr_len))                                                                       \
  X(QMOLEdll, 1,                                                                                                       \
    (double* qkg, double* xlkg, double* xvkg, double* qmol, double* xl, double* xv, double* wliq, double* wvap,        \
     TrpInt* ierr, char* herr, TrpInt herr_len))                                                                       \
  X(CCRITdll, 1,                                                                                                       \
    (double* t, double* p, double* v, double* z, double* cs, double* cv2p, double* tau, TrpInt* ierr, char* herr,      \
     TrpInt herr_len))                                                                                                 \
  X(FPVdll, 1, (double* t, double* D, double* p, double* z, double* f))

/* Params brings its own parentheses, so the row for PRESSdll becomes typedef
   void(*TPRESSdll)(double* t, double* D, double* z, double* p). Required plays no part here but
   must be accepted, because the table passes three arguments. The generated types return void, so
   a failure can be reported only through the arguments: SATTdll has ierr and herr for it, whereas
   PRESSdll and THERMdll have neither, and their callers must judge the output values themselves.
   The semicolon belongs to this macro because the table puts nothing between its rows. */
#define REFPROP_DECLARE_TYPE(Name, Required, Params) typedef void(*T##Name) Params;
/* Yields one pointer type per row, so a new row gets its type with no further edit. The expansion
   has to stay inside the extern "C" block: in C++ the language linkage is part of a function type,
   and these pointers are meant for functions with C linkage. The helper macro is dropped right
   afterwards, but the table stays defined so that including code can expand it again with a macro
   of its own, for instance to declare pointer fields or look up symbols, and get the same entries
   in the same order. */
REFPROP_ENTRY_POINTS(REFPROP_DECLARE_TYPE)
#undef REFPROP_DECLARE_TYPE

#ifdef __cplusplus
}
#endif

#endif
