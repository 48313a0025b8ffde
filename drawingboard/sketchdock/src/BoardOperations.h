/*
 * Pairs numeric command ids with the names of GPlotwright member functions, in a macro that
 * produces no code until something expands it. The user passes in a macro of its own, which is
 * applied to each pair; Commands.cpp does this to build a table of id, name text and member
 * pointer. That table is sorted and searched by RouteOf, and RunBoardOperation calls the member it
 * finds on the given board. An id that is not listed has no route, so RunBoardOperation returns
 * false for it and calls nothing; 41000, the Exit button, is one such id.
 */
#pragma once
// Which facade operation each command id runs: the one list every menu, panel and the float bar route
// through. 37202 "Thin" and 37203 "Default" both make lines thin.
#include "plotwright/GPlotwright.h"

// The entries have nothing but white space between them, so the macro passed as X must bring its
// own separator, as SKETCHDOCK_ROUTE does with its trailing comma. The order is free because the
// table is sorted later, but an id may stand here only once: the lookup returns a single match,
// and the sort does not keep equal ids in order. Two ids may share an operation. The second
// argument must be a bare member name, since it is both turned into text and prefixed with the
// class. A line comment inside the list would swallow the entries after it.
#define SKETCHDOCK_BOARD_OPERATIONS(X)                                                                                                                \
    X(9, OnCreateMousespoor)                                                                                                                          \
    X(901, OnCreateText) X(2000, OnCreateEarsepoor) X(4001, OnToolSelect) X(4020, OnEditUndo) X(                                                      \
        4021,                                                                                                                                         \
        OnEditRedo) X(4023,                                                                                                                           \
                      OnEditCopy) X(4024,                                                                                                             \
                                    OnEditPaste) X(4026,                                                                                              \
                                                   OnEditDel) X(4030,                                                                                 \
                                                                OnPropertyShowall) X(4050,                                                            \
                                                                                     OnPropertyHideselect)                                            \
        X(6002, OnCreatePoint) X(6003, OnCreateLine) X(6004, OnCreateStright) X(6005, OnCreateRay) X(6101, OnCreateCircle) X(                         \
            6102,                                                                                                                                     \
            OnCreateArc) X(6103,                                                                                                                      \
                           OnCreate2dcircle) X(6201,                                                                                                  \
                                               OnCreatePolygon3) X(6202,                                                                              \
                                                                   OnCreateRttriangle30) X(6203,                                                      \
                                                                                           OnCreateRttriangle45) X(6301,                              \
                                                                                                                   OnCreatePolygon4)                  \
            X(6302, OnCreatePolygon5) X(                                                                                                              \
                6303,                                                                                                                                 \
                OnCreatePolygon6) X(6304, OnCreatePolygonn)                                                                                           \
                X(6401, OnCreatePolyhedron4) X(6402, OnCreatePolyhedron6) X(6403, OnCreatePolyhedron8) X(6404, OnCreatePolyhedron12) X(               \
                    10002,                                                                                                                            \
                    OnCreatePlanePoly) X(10003,                                                                                                       \
                                         OnCreatePlaneArc) X(10004, OnCreatePlaneArcfront)                                                            \
                    X(10005, OnCreatePlaneArcback) X(10006, OnCreatePlaneArcarc) X(10007, OnCreatePlanePointarc) X(                                   \
                        10101,                                                                                                                        \
                        OnCreateGroup) X(10102,                                                                                                       \
                                         OnCreateFire) X(10103, OnCreateCubes)                                                                        \
                        X(10201, OnCreateTurning) X(10202, OnEditSetroteateaxis) X(10301, OnCreateBottonAnimation) X(                                 \
                            10302,                                                                                                                    \
                            OnCreateBottonVisible) X(10305,                                                                                           \
                                                     OnCreateBottonEventtext) X(15002, OnCreateIntersectLineline)                                     \
                            X(15003, OnCreateIntersectLineplane) X(15101, OnCreatePointfire2) X(15102, OnCreatePointfire3) X(                         \
                                15103, OnCreatePointfiren) X(15201,                                                                                   \
                                                             OnCreateCenterpoint) X(15202, OnCreateAddpointCenter)                                    \
                                X(15301, OnCreatePlumbPointline) X(15302, OnCreatePlumbPointplane) X(                                                 \
                                    15303,                                                                                                            \
                                    OnCreateAnglefire) X(15304,                                                                                       \
                                                         OnCreateLineParallel) X(15402, OnPropertyAddlable)                                           \
                                    X(15401, OnCreateFlagArc) X(15403, OnCreateFlagAngle) X(15404, OnCreateFlagDen1) X(                               \
                                        20002,                                                                                                        \
                                        OnCreateTransMove) X(20003,                                                                                   \
                                                             OnCreateTransTotate) X(20004, OnEditRotateReset)                                         \
                                        X(20005, OnEditPosIncice) X(20101, OnEditAlignCoord) X(20102, OnEditAlignAxisMove) X(                         \
                                            20103, OnEditAlignFreeMove) X(20201, OnEditAlignAxisRotate)                                               \
                                            X(20202, OnEditAlignAxisPointrotate) X(20203, OnEditAlignFreeRotate) X(20301, OnEditAlignPointpoint) X(   \
                                                20302,                                                                                                \
                                                OnEditAlignGeomertycenter) X(20303,                                                                   \
                                                                             OnEditAlignScreencenter) X(24001, OnAniMove)                             \
                                                X(24002, OnAniRotate) X(24003, OnAniVisible) X(24004, OnAniColor) X(24005, OnAniCircleAngle) X(       \
                                                    24100, OnAniSpoor) X(24101,                                                                       \
                                                                         OnAniSpoorcal) X(26001, OnCalLength)                                         \
                                                    X(26002, OnCalAngle) X(26003, OnCalArea) X(26004, OnCalLinepointval) X(                           \
                                                        26005,                                                                                        \
                                                        OnCalExponent) X(28002,                                                                       \
                                                                         OnCreateFunction) X(28003, OnCreateParamfunc)                                \
                                                        X(28005, OnCreateConeCurvise) X(28006, OnCreateConePolcurvise) X(                             \
                                                            28101, OnAniParam) X(28102,                                                               \
                                                                                 OnParamPointValue) X(28103, OnParamPointOne)                         \
                                                            X(28104, OnParamPointTwo) X(30002, OnPropertyPers3d) X(                                   \
                                                                30003,                                                                                \
                                                                OnPropertyPers3view) X(30104, OnViewShowaxisOnchanging)                               \
                                                                X(30101, OnViewShowgrid2d) X(30102, OnViewShowgrid3d) X(30103, OnViewShowgridHide) X( \
                                                                    30201, OnViewShowProperty) X(30202,                                               \
                                                                                                 OnViewShowVirtualreal) X(30203, OnViewShowKeepout)   \
                                                                    X(37800, OnPropertyColor) X(37900, OnPropertyFont) X(                             \
                                                                        37002, OnEditLockMove) X(37003,                                               \
                                                                                                 OnEditAutoCreateplane)                               \
                                                                        X(37004, OnAniAutoanimation) X(37005, OnViewShowaxis) X(                      \
                                                                            37103,                                                                    \
                                                                            OnPropertyPointsizeLittle) X(37104,                                       \
                                                                                                         OnPropertyPointsizeNormal)                   \
                                                                            X(37105, OnPropertyPointsizeBig) X(37204, OnPropertyLinewideMax) X(       \
                                                                                37202,                                                                \
                                                                                OnPropertyLinewideMin) X(37203,                                       \
                                                                                                         OnPropertyLinewideMin)                       \
                                                                                X(37212,                                                              \
                                                                                  OnPropertyLinetypeVirtual) X(37213, OnPropertyLinetypeReal)         \
                                                                                    X(37214, OnPropertyLineAddarrow) X(                               \
                                                                                        37222,                                                        \
                                                                                        OnPropertyLineSegment) X(37223,                               \
                                                                                                                 OnPropertyLineStright)               \
                                                                                        X(37224,                                                      \
                                                                                          OnPropertyLineRay) X(37302, OnPropertyPlanePlanecolor)      \
                                                                                            X(37303, OnPropertyPlaneToumingdu) X(                     \
                                                                                                37304,                                                \
                                                                                                OnPropertyPlaneTexture)                               \
                                                                                                X(37305, OnPropertyPlaneMain) X(                      \
                                                                                                    37306,                                            \
                                                                                                    OnPropertyPlaneGrid)                              \
                                                                                                    X(37501, OnPropertyTurningPlanegrid) X(           \
                                                                                                        37503,                                        \
                                                                                                        OnPropertyTurningTexture)                     \
                                                                                                        X(37504, OnPropertyTurningBackcolor) X(       \
                                                                                                            37601,                                    \
                                                                                                            OnPropertyPersTilted)                     \
                                                                                                            X(37602,                                  \
                                                                                                              OnPropertyPersLefttilted)               \
                                                                                                                X(37603,                              \
                                                                                                                  OnPropertyPersDirect)               \
                                                                                                                    X(37604,                          \
                                                                                                                      OnPropertyPersFront)
